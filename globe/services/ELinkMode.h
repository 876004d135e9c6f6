#pragma once

// What a click on a place of the globe opens while interactions are on.
enum ELinkMode {
    ELINKMODE_LEXICON = 1,
    ELINKMODE_SEARCHENGINE = 2,
    ELINKMODE_TOWNMAP = 3,
    ELINKMODE_WEATHER = 4,
    ELINKMODE_CHANGETOWN = 5
};
