#pragma once
// The options dialog: where the SQLite database file is (the project folder or
// a chosen file) and where settings.ini is kept (the project folder or the
// user's own folder). Both take effect at the next start.
//
// It is a form of the component model, so scripts reach it and its controls
// by name (frmOptionsZentra.edFileName) like a project form.
#include "platform/vcl/Form.h"

namespace vcl {
class TBitBtn;
class TButton;
class TEdit;
class TGroupBox;
class TLabel;
class TOpenDialog;
class TPageControl;
class TRadioButton;
class TTabSheet;
} // namespace vcl

namespace zentra {

class TfrmMySQLLogin;

class TfrmOptionsZentra : public vcl::TForm {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TfrmOptionsZentra(vcl::TComponent* owner = nullptr);

    // Captions in Russian or English; the constructor applies the user's language.
    void applyLanguage(bool russian);
    // MySQL projects have no database file to choose.
    void hideDatabaseLocationPage();
    // The MySQL connection dialog whose fields OK saves; without one, empty fields.
    void setLoginDialog(TfrmMySQLLogin* dialog) { loginDialog_ = dialog; }

    // Fills the controls from the settings (done on every show).
    void loadState();
    void SetVisible(bool visible) override;
    // The host's "Settings" command: shows the dialog modally. Headless: fills
    // the controls and answers Cancel at once, writing nothing.
    vcl::TModalResult Execute();

    vcl::TButton* bOK;
    vcl::TButton* bCancel;
    vcl::TPageControl* PageControl1;
    vcl::TTabSheet* TabDatabaseLoc;
    vcl::TRadioButton* rbAppFolder;
    vcl::TRadioButton* rbDBFilename;
    vcl::TEdit* edFileName;
    vcl::TBitBtn* bOpenFile;
    vcl::TLabel* lbPath;
    vcl::TTabSheet* TabSettings;
    vcl::TGroupBox* GroupBoxSettings;
    vcl::TRadioButton* rbSettingsIniApp;
    vcl::TRadioButton* rbSettingsIniAppData;
    vcl::TOpenDialog* OpenDialog;

private:
    void setFileControlsEnabled(bool enabled);
    void chooseFile();
    void confirm();

    TfrmMySQLLogin* loginDialog_ = nullptr;
};

} // namespace zentra
