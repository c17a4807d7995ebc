# The game's picture sets: each a folder of ten BMPs under pictures/, read by the game from
# its working folder. The first is the one loaded at start-up. Install, ./play, the
# screenshots and the benchmark all take the sets from this list.
set(MORENKY_PICTURE_SETS obr obr2 obr3)

# Run as a script (cmake -DDESTINATION=folder -P cmake/PictureSets.cmake): copies every set
# into `folder`, replacing any copy there, so that the game can run in that folder.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED DESTINATION)
    get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
    foreach(set IN LISTS MORENKY_PICTURE_SETS)
        file(REMOVE_RECURSE ${DESTINATION}/${set})
        file(COPY ${root}/pictures/${set} DESTINATION ${DESTINATION})
    endforeach()
endif()
