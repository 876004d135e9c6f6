#pragma once

// Who the globe program is: the name in every title and in the per-user folder tree, the
// version shown on the start screen and the values it exchanges with the globe server.
#define GLOBAL_APP_NAME "Velmora Ravave Online 4"
#define GLOBAL_APP_VERSION "Version 4.4.0.74"
#define GLOBAL_OS_VERSION "Linux"
#define GLOBAL_VERSION_SCRIPT "version41.pl"

constexpr int G3D_CLIENT_VERSION = 3003;
constexpr int STANDARD_USER_ATLASCODE = 570310;

// Web-map tiles are used; elevation profiles are offered.
constexpr bool GlobalUseOsm = true;
constexpr bool GlobalSupportProfiles = true;
