#pragma once

#include "net/NetSettings.h"

// The game's settings on 127.0.0.1 with a port the system picks, the game's own timings
// left as they are: every test and benchmark of the network starts from these, so none
// ever listens on another address.
inline NetSettings LoopbackSettings()
{
    NetSettings settings;
    settings.ListenAddress = QHostAddress::LocalHost;
    settings.FirstPort = 0;
    settings.PortCount = 1;
    return settings;
}
