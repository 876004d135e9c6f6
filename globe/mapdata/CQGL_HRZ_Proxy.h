#pragma once

// The proxy named by the environment, and a trace of the proxies the system reports.
class CQGL_HRZ_Proxy
{
public:
    // Makes the proxy of "HTTP_PROXY" (or, when that is empty, "http_proxy") the application
    // proxy, without credentials. "host:port" splits at the colons; a value with a scheme
    // ("http://host:port") is read as a URL and without a port takes the scheme's default.
    // Both unset or empty: nothing changes.
    static void SetSystemProxy();
    // Traces host, user, port and type of the proxies of a default query; changes nothing.
    static void ListProxies();
};
