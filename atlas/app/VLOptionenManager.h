#pragma once

#include "OptionenInfo.h"

class CodeFile;
class QButtonGroup;
class Settings;

// The user's start-up options of the atlas program: read from the settings file at
// start, replaced by safe values after a crash, written back at shutdown. The fields of
// the record (the federal state `bundesland` among them) are read and set directly by
// the windows that offer them.
//
// In the settings file the options lie in group "optionen", subgroup "plattform".
class VLOptionenManager : public OptionenInfo
{
public:
    VLOptionenManager();
    ~VLOptionenManager();
    VLOptionenManager(const VLOptionenManager &) = delete;
    VLOptionenManager &operator=(const VLOptionenManager &) = delete;

    // Fills the record from the settings file, or with the first-start values when there
    // is none, and switches to the language of the record.
    void setSavedOptions(bool settingsFileExists);
    // Writes the record, with the language in use; nothing when saving is switched off.
    void saveOptionInfo();
    // After a crash: neither the last scene nor the last map come back.
    void setCrashedOptionen();
    // The first-start values, without a change of language.
    void setDefaultOptionen();

    // The options of the running application (the application object's, or those of the
    // installed application services); null when there are none.
    static VLOptionenManager *current();

    // The settings of group "optionen", made on first use.
    Settings *settings();

    bool isLastScene() const { return lastScene; }
    bool isLastMap() const { return lastMap; }
    bool isCheckUpdateOnStartUp() const { return checkUpdate; }
    bool isShowMapBrowser() const { return showMapBrowser; }
    // Bavaria, or no federal state chosen yet.
    bool isBLBayern() const;

    // The check boxes of the palettes; not owned.
    void setWidgetSelection(QButtonGroup *group) { widgetSelection = group; }
    // Whether the palette of that id is ticked; true when no box stands for it.
    bool isVisible(int id) const;

    // The reader of the installation code file, made on first use.
    CodeFile *codeFile();

    // False when the program quits without asking: the options are then left as stored.
    bool saveOnExit = true;

private:
    Settings *optionSettings = nullptr;
    QButtonGroup *widgetSelection = nullptr;
    CodeFile *m_codeFile = nullptr;
};
