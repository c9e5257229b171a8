#pragma once
// The host form: the project's first form, owner of the connections, the
// script and the small host menu (Close, Settings, Report designer, About).
// Init() runs the start-up sequence.
#include <QMainWindow>

class QAction;
class QMenu;

namespace zentra {

class TfrmOptionsZentra;
class TScript;
class TfrmMySQLLogin;

// How the start-up sequence ended.
enum class InitOutcome {
    Completed,  // every step ran
    EndedEarly, // a step ended it (missing database file, MySQL dialog failure); the host still shows
    Fatal,      // the program cannot go on (forms.xml unreadable, the script's main block failed)
};

class TfrmMainZentra : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainZentra(QWidget* parent = nullptr);
    ~TfrmMainZentra() override;

    InitOutcome Init();

    // Names of the host menu entries, as the settings and translations find them.
    QMenu* mniFile = nullptr;
    QAction* mniClose = nullptr;
    QMenu* mniOptions = nullptr;
    QAction* mniSettings = nullptr;
    QAction* mniReport = nullptr;
    QAction* mniAbout = nullptr;

    TfrmOptionsZentra* frmOptionsZentra = nullptr;
    TfrmMySQLLogin* frmMySQLLogin = nullptr;

    // The script host; it lives as long as the host form.
    TScript* ScriptObject = nullptr;

    // The form's action text; "Start" after a start-up with a script.
    QString dbAction;

    // Translates the host menu into Russian.
    void translateMenu();
    // Compiles and runs the project script (its main block runs once); false
    // when the main block failed, which ends the program.
    bool RunScript();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    void showAbout();
    // Builds the forms of forms.xml; false when the file cannot be read.
    bool loadForms();
    void loadGridLayout();
};

} // namespace zentra
