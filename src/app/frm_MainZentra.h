#pragma once
// The host form: the project's first form, owner of the connections, the
// script and the small host menu (Close, Settings, Report designer, About).
// Init() runs the start-up sequence.
#include "forms/TAForm.h"

#include <QList>
#include <QStringList>

namespace vcl {
class TMainMenu;
class TMenuItem;
}

namespace sql {
class Connection;
}

namespace zentra::actions {
class ActionHost;
}

namespace zentra::controls {
class TdbButton;
}

namespace zentra {

class HostEvents;
class HostFormServices;
class TfrmOptionsZentra;
class TfrmZentraAbout;
class TfrmZentraImageViewer;
class TfrmMySQLLogin;
class TScript;

// How the start-up sequence ended.
enum class InitOutcome {
    Completed,  // every step ran
    EndedEarly, // a step ended it (missing database file, MySQL dialog failure); the host still shows
    Fatal,      // the program cannot go on (forms.xml unreadable, the script's main block failed)
};

class TfrmMainZentra : public forms::TAForm {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TfrmMainZentra();
    ~TfrmMainZentra() override;

    InitOutcome Init();

    vcl::TMainMenu* MainMenu = nullptr;
    vcl::TMenuItem* mniFile = nullptr;
    vcl::TMenuItem* mniClose = nullptr;
    vcl::TMenuItem* mniOptions = nullptr;
    vcl::TMenuItem* mniSettings = nullptr;
    vcl::TMenuItem* mniReport = nullptr;
    vcl::TMenuItem* mniAbout = nullptr;

    TfrmOptionsZentra* frmOptionsZentra = nullptr;
    TfrmMySQLLogin* frmMySQLLogin = nullptr;
    TfrmZentraAbout* frmZentraAbout = nullptr;
    TfrmZentraImageViewer* frmZentraImageViewer = nullptr;
    // The script host; it lives as long as the host form.
    TScript* ScriptObject = nullptr;

    // Every form of the project in form order, this one first.
    const QList<forms::TAForm*>& projectForms() const { return projectForms_; }
    // What forms.xml holds that the loader does not know, one line each.
    const QStringList& formWarnings() const { return formWarnings_; }

    // The helpers of the action engine other parts call (also reachable as
    // actions::actionHost()). Refreshes every view of the table on all forms (an empty name: every
    // lookup list and tree).
    void FillDictionaries(const QString& tableName);
    QString FillForm(int id, controls::TdbButton* button, const QString& generalTable,
                     sql::Connection* another = nullptr);
    void FillForm2(int id, forms::TAForm* form, const QString& table);
    forms::TAForm* FindFormByName(const QString& name) const;

    // Translates the host menu into Russian.
    void translateMenu();
    // Compiles and runs the project script (its main block runs once); false
    // when the main block failed, which ends the program.
    bool RunScript();
    // True once the program was closed, also when that happened before the
    // main event loop started (a start procedure or an early timer closing
    // it), when asking the loop to end has no effect.
    bool closed() const { return closed_; }

private:
    void createMenu();
    void showAbout();
    // Builds the forms of forms.xml; false when the file cannot be read.
    bool loadForms();
    void loadGridLayout();
    // Puts the pictures of the project's picture pack into the form pictures.
    void loadPicturePack();
    void hostClose(vcl::TCloseAction& action);

    actions::ActionHost* actions_ = nullptr;
    HostEvents* events_ = nullptr;
    HostFormServices* services_ = nullptr;
    QList<forms::TAForm*> projectForms_;
    QStringList formWarnings_;
    bool closed_ = false;
};

} // namespace zentra
