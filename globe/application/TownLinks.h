#pragma once

#include <QUrl>

#include <string>

class CTown;
struct SNetworkSettings;

// The information pages a click on a town label opens. Town names come from the server,
// so every byte of a name outside the unreserved URL characters is percent-encoded and a
// name can never add to or change the address it is put into.

// The name as the pages take it: the label's name cut at the first "(", without blanks
// and tabs at either end.
std::string TownLinkName(const CTown &town);

// The page of `town` for the link mode (1 encyclopaedia article, 2 web search, 3 town map
// at the town's position, 4 weather, 5 the globe server's town page), on the English site
// of modes 1 and 2 when `english`. Invalid when the mode's site is not configured or is no
// http or https address, and for any other mode.
QUrl TownLinkUrl(int mode, const CTown &town, bool english, const SNetworkSettings &sites);

// The configuration key that names the site of a link mode ("GLOBESERVER" for mode 5).
const char *TownLinkKey(int mode, bool english);
