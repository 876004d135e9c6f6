#pragma once

// Whether the computer is connected to a network.
class ConnectedNetwork
{
public:
    ConnectedNetwork() = default;

    // A network interface other than the loopback one is up and running.
    bool isConnectedToNetwork() const;
};
