#pragma once

#include <QHostAddress>
#include <QList>

#include <functional>

// One network interface as the online check sees it.
struct NetworkInterfaceState
{
    bool up = false;
    bool loopback = false;
    QList<QHostAddress> addresses;
};

// Whether the computer is attached to a network, told without sending anything: an IPv4
// address other than 127.0.0.1 on an interface that is up and not the loopback one. A
// link-local address counts; an interface with only IPv6 addresses does not.
class ConnectedNetwork
{
public:
    using Provider = std::function<QList<NetworkInterfaceState>()>;

    ConnectedNetwork() = default;

    bool isConnectedToNetwork() const;
    static bool isConnected(const QList<NetworkInterfaceState> &interfaces);

    // Where the interface list comes from: the operating system's, or a prepared one in
    // tests; null goes back to the operating system's.
    static void setProvider(Provider provider);
    static QList<NetworkInterfaceState> systemInterfaces();
};
