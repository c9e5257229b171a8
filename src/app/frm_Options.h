#pragma once
// The options dialog: where the SQLite database file is (the project folder or
// a chosen file) and where settings.ini is kept (the project folder or the
// user's own folder). Both take effect at the next start.
#include <QDialog>

class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace zentra {

class TfrmMySQLLogin;

class TfrmOptionsZentra : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptionsZentra(QWidget* parent = nullptr);

    // Captions in Russian or English; the constructor applies the user's language.
    void applyLanguage(bool russian);
    // MySQL projects have no database file to choose.
    void hideDatabaseLocationPage();
    // The MySQL connection dialog whose fields OK saves; without one, empty fields.
    void setLoginDialog(TfrmMySQLLogin* dialog) { loginDialog_ = dialog; }

    // Fills the controls from the settings (done on every show).
    void loadState();
    // Headless: fills the controls and answers Cancel at once, writing nothing.
    int exec() override;

    QPushButton* bOK;
    QPushButton* bCancel;
    QTabWidget* PageControl1;
    QWidget* TabDatabaseLoc;
    QRadioButton* rbAppFolder;
    QRadioButton* rbDBFilename;
    QLineEdit* edFileName;
    QToolButton* bOpenFile;
    QLabel* lbPath;
    QWidget* TabSettings;
    QGroupBox* GroupBoxSettings;
    QRadioButton* rbSettingsIniApp;
    QRadioButton* rbSettingsIniAppData;
    QFileDialog* OpenDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setFileControlsEnabled(bool enabled);
    void chooseFile();
    void confirm();

    TfrmMySQLLogin* loginDialog_ = nullptr;
};

} // namespace zentra
