/*
 * Decides whether the computer has a usable network by looking at a list of interfaces. The list
 * comes from a replaceable provider, and isConnected() judges it without touching the system, so
 * prepared lists take the same path as real ones.
 */
#include "ConnectedNetwork.h"

#include <QNetworkInterface>

namespace {

// One provider shared by all ConnectedNetwork objects, created at first use.
ConnectedNetwork::Provider &provider()
{
    static ConnectedNetwork::Provider instance = &ConnectedNetwork::systemInterfaces;
    return instance;
}

} // namespace

bool ConnectedNetwork::isConnectedToNetwork() const
{
    // The first call fetches the provider, the second runs it, so the interfaces are listed anew
    // for each question.
    return isConnected(provider()());
}

bool ConnectedNetwork::isConnected(const QList<NetworkInterfaceState> &interfaces)
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (const NetworkInterfaceState &interface : interfaces) {
        if (!interface.up || interface.loopback)
            continue;
        for (const QHostAddress &address : interface.addresses) {
            // Only IPv4 counts; 0.0.0.0 and every IPv6 address give a zero IPv4 value.
            if (address == loopback || address.toIPv4Address() == 0)
                continue;
            return true;
        }
    }
    // Also the answer for an empty list.
    return false;
}

void ConnectedNetwork::setProvider(Provider source)
{
    provider() = source ? std::move(source) : Provider(&ConnectedNetwork::systemInterfaces);
}

QList<NetworkInterfaceState> ConnectedNetwork::systemInterfaces()
{
    QList<NetworkInterfaceState> list;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceState state;
        state.up = interface.flags() & QNetworkInterface::IsUp;
        state.loopback = interface.flags() & QNetworkInterface::IsLoopBack;
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            state.addresses << entry.ip();
        list << state;
    }
    return list;
}
