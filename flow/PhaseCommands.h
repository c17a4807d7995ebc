#pragma once

#include <cstddef>
#include <cstdint>

// The commands whose availability the game switches as it goes. "Načítať hru" is offered
// in every phase; it is listed so the table is the whole story.
enum class Command : std::uint8_t {
    NewGame,          // "Nová hra"
    NewComputerGame,  // "Hra s počítačom"
    HostGame,         // "Založiť hru v sieti"
    JoinGame,         // "Pripojiť sa k hre v sieti"
    EndGame,          // "Ukončiť Hru"
    Save,             // "Uložiť hru"
    Load,             // "Načítať hru"
    Done,             // "Hotovo", under the palette
    EndTurn,          // "Koniec Ťahu", in the bottom bar
};
inline constexpr std::size_t CommandCount = 9;

// The phases a game goes through. A won battle is still the battle: the board is hidden,
// and only "Ukončiť Hru" leads on.
enum class Phase : std::uint8_t {
    NoGame,          // before the first game, and after "Ukončiť Hru"
    FirstLayout,     // player 1 lays out
    SecondLayout,    // player 2 lays out
    Battle,          // a player fires, or the computer's shots are over
    ComputerFiring,  // the computer's timer fires its shots
    // A game between two computers: from the moment the host listens or the guest has
    // joined, through both layouts, to the battle's end. No save (one side's file cannot
    // resume it); a turn passes by itself, so "Koniec Ťahu" is never earned.
    NetworkLayout,
    NetworkBattle,
};
inline constexpr std::size_t PhaseCount = 7;

enum class Offer : std::uint8_t {
    Yes,
    No,
    // Withheld as the phase begins; the phase's own event offers it: "Hotovo" once the whole
    // fleet is laid, "Koniec Ťahu" after a miss.
    Earned,
    // The phase leaves it as it was: it is off screen then, or already as the phase needs.
    AsItWas,
};

// What each phase offers, command by command in the order of Command.
inline constexpr Offer PhaseCommands[PhaseCount][CommandCount] = {
    //  Nová hra    Hra s poč.  Založiť     Pripojiť    Ukončiť Hru Uložiť hru  Načítať hru Hotovo          Koniec Ťahu
    {Offer::Yes, Offer::Yes, Offer::Yes, Offer::Yes, Offer::No,  Offer::No,  Offer::Yes, Offer::No,      Offer::No},       // NoGame
    {Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::Yes, Offer::Earned,  Offer::AsItWas},  // FirstLayout
    {Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::Yes, Offer::No,  Offer::Yes, Offer::Earned,  Offer::AsItWas},  // SecondLayout
    {Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::Yes, Offer::Yes, Offer::Yes, Offer::AsItWas, Offer::Earned},   // Battle
    {Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::Yes, Offer::No,  Offer::Yes, Offer::AsItWas, Offer::Earned},   // ComputerFiring
    {Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::Yes, Offer::No,  Offer::Yes, Offer::Earned,  Offer::AsItWas},  // NetworkLayout
    {Offer::No,  Offer::No,  Offer::No,  Offer::No,  Offer::Yes, Offer::No,  Offer::Yes, Offer::AsItWas, Offer::Earned},   // NetworkBattle
};

// The commands that start a game: offered together, in no game only.
inline constexpr Command StartCommands[] = {Command::NewGame, Command::NewComputerGame, Command::HostGame,
                                            Command::JoinGame};

constexpr Offer OfferOf(Phase phase, Command command)
{
    return PhaseCommands[static_cast<std::size_t>(phase)][static_cast<std::size_t>(command)];
}
