/*
 * Builds the options dialog in code and moves its choices between the controls and the settings.
 * One tab page holds the database-file choice and the other the settings.ini location choice.
 * loadState fills both from ReadOptions and SettingsInAppData each time the form goes from hidden
 * to shown, and confirm writes them back on OK. The radio buttons only toggle whether the file
 * edit and its browse button are enabled. OK also saves the fields of the attached MySQL login
 * dialog, or empty fields when none is attached.
 */
#include "app/frm_Options.h"

#include "app/DialogControls.h"
#include "app/SettingsLocation.h"
#include "app/frm_MySQL_Login.h"
#include "app/uSaveSettings.h"
#include "lang/uLang.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panels.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStyle>

namespace zentra {

const vcl::ClassInfo& TfrmOptionsZentra::staticClassInfo()
{
    // Built on the first call and kept for the rest of the run; the constructor calls this so the
    // class info exists before any script reaches the form by name.
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TfrmOptionsZentra>("TfrmOptionsZentra", &vcl::TForm::staticClassInfo()).build();
    return info;
}

TfrmOptionsZentra::TfrmOptionsZentra(vcl::TComponent* owner) : vcl::TForm(owner)
{
    staticClassInfo();
    SetName(QStringLiteral("frmOptionsZentra"));
    SetBorderStyle(vcl::bsDialog);
    SetFormStyle(vcl::fsStayOnTop);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(465);
    SetClientHeight(278);

    // Every control is created by name, so scripts can find it; each rectangle is left, top,
    // width, height in client pixels.
    PageControl1 = placeControl<vcl::TPageControl>(this, this, "PageControl1", {8, 8, 449, 226});
    TabDatabaseLoc = namedComponent<vcl::TTabSheet>(this, "TabDatabaseLoc");
    TabDatabaseLoc->SetPageControl(PageControl1);
    rbAppFolder = placeControl<vcl::TRadioButton>(this, TabDatabaseLoc, "rbAppFolder", {16, 16, 410, 20});
    rbDBFilename = placeControl<vcl::TRadioButton>(this, TabDatabaseLoc, "rbDBFilename", {16, 44, 410, 20});
    edFileName = placeControl<vcl::TEdit>(this, TabDatabaseLoc, "edFileName", {32, 72, 362, 24});
    bOpenFile = placeControl<vcl::TBitBtn>(this, TabDatabaseLoc, "bOpenFile", {398, 72, 26, 24});
    bOpenFile->Glyph()->SetImage(
        QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16).toImage());
    lbPath = placeControl<vcl::TLabel>(this, TabDatabaseLoc, "lbPath", {16, 110, 410, 40});
    lbPath->SetAlignment(vcl::taCenter);
    lbPath->SetWordWrap(true);
    lbPath->Font()->SetColor(vcl::clGray);

    TabSettings = namedComponent<vcl::TTabSheet>(this, "TabSettings");
    TabSettings->SetPageControl(PageControl1);
    GroupBoxSettings = placeControl<vcl::TGroupBox>(this, TabSettings, "GroupBoxSettings", {12, 12, 418, 120});
    rbSettingsIniApp = placeControl<vcl::TRadioButton>(this, GroupBoxSettings, "rbSettingsIniApp", {12, 24, 396, 20});
    rbSettingsIniApp->SetChecked(true);
    rbSettingsIniAppData =
        placeControl<vcl::TRadioButton>(this, GroupBoxSettings, "rbSettingsIniAppData", {12, 52, 396, 40});
    OpenDialog = namedComponent<vcl::TOpenDialog>(this, "OpenDialog");

    bOK = placeControl<vcl::TButton>(this, this, "bOK", {290, 244, 80, 26});
    bCancel = placeControl<vcl::TButton>(this, this, "bCancel", {377, 244, 80, 26});
    bCancel->SetCancel(true);
    bCancel->SetModalResult(vcl::mrCancel);
    // Tab order runs bOK (0), bCancel (1), then PageControl1 (2).
    int order = 0;
    for (vcl::TWinControl* control : std::initializer_list<vcl::TWinControl*>{bOK, bCancel, PageControl1})
        control->SetTabOrder(order++);

    // The settings-location buttons share the file controls' handlers on purpose:
    // they switch the database file controls too.
    for (vcl::TRadioButton* off : {rbAppFolder, rbSettingsIniApp})
        off->OnClick = [this](vcl::TComponent*) { setFileControlsEnabled(false); };
    for (vcl::TRadioButton* on : {rbDBFilename, rbSettingsIniAppData})
        on->OnClick = [this](vcl::TComponent*) { setFileControlsEnabled(true); };
    bOpenFile->OnClick = [this](vcl::TComponent*) { chooseFile(); };
    bOK->OnClick = [this](vcl::TComponent*) { confirm(); };
    // Cancel's mrCancel modal result is enough to end a modal run; when the form is shown
    // modelessly it has to close itself.
    bCancel->OnClick = [this](vcl::TComponent*) {
        if (!Modal())
            Close();
    };

    // The caption language is picked once, at construction; calling applyLanguage again switches
    // it later.
    applyLanguage(IsRussianLocale());
}

// OK reads the same in both languages; the Russian branch sets every other caption and returns
// early, so the English captions below apply only when russian is false.
void TfrmOptionsZentra::applyLanguage(bool russian)
{
    bOK->SetCaption(QStringLiteral("OK"));
    if (russian) {
        SetCaption(QString::fromUtf8("Настройка"));
        TabDatabaseLoc->SetCaption(QString::fromUtf8(" Файл базы данных "));
        rbAppFolder->SetCaption(QString::fromUtf8("Сохранять файл базы данных в папке с программой."));
        rbDBFilename->SetCaption(QString::fromUtf8("Выбрать местоположение файла базы данных."));
        lbPath->SetCaption(
            QString::fromUtf8("Допустимо использовать базу данных в сети (пример: \\\\PCNAME\\Folder\\sqlite.db)"));
        bCancel->SetCaption(QString::fromUtf8("Отмена"));
        TabSettings->SetCaption(QString::fromUtf8("Настройка"));
        GroupBoxSettings->SetCaption(QString::fromUtf8("Файл настроек"));
        rbSettingsIniApp->SetCaption(QString::fromUtf8("Файл настроек расположить в папке с программой"));
        rbSettingsIniAppData->SetCaption(QString::fromUtf8("Файл настроек расположить в папке:\n"
                                                           "%appdata%\\Orrery Configurations\\%projectname%"));
        return;
    }
    SetCaption(QStringLiteral("Options"));
    TabDatabaseLoc->SetCaption(QStringLiteral("Database location"));
    rbAppFolder->SetCaption(QStringLiteral("Save the database file in the folder with the application."));
    rbDBFilename->SetCaption(QStringLiteral("Specify the filename of the database."));
    lbPath->SetCaption(QStringLiteral("You can also use a network folder (e.g. \\\\PCNAME\\Folder\\sqlite.db)"));
    bCancel->SetCaption(QStringLiteral("Cancel"));
    TabSettings->SetCaption(QStringLiteral("Settings"));
    GroupBoxSettings->SetCaption(QStringLiteral("Configuration file (settings.ini)"));
    rbSettingsIniApp->SetCaption(QStringLiteral("Save the configuration file in the folder with the application."));
    rbSettingsIniAppData->SetCaption(QStringLiteral("Save the configuration file in the folder:\n"
                                                    "%appdata%\\Orrery Configurations\\%projectname%"));
}

void TfrmOptionsZentra::hideDatabaseLocationPage()
{
    TabDatabaseLoc->SetTabVisible(false);
}

void TfrmOptionsZentra::setFileControlsEnabled(bool enabled)
{
    edFileName->SetEnabled(enabled);
    bOpenFile->SetEnabled(enabled);
}

void TfrmOptionsZentra::loadState()
{
    // Starts disabled so the app-folder case needs no extra step; a non-empty saved location turns
    // the file controls on, checks the file button and shows the path.
    setFileControlsEnabled(false);
    const QString location = ReadOptions();
    if (!location.isEmpty()) {
        setFileControlsEnabled(true);
        rbDBFilename->SetChecked(true);
        edFileName->SetText(location);
    } else {
        rbAppFolder->SetChecked(true);
    }
    // The settings.ini choice does not depend on the database choice, so it is set in both cases.
    if (SettingsInAppData())
        rbSettingsIniAppData->SetChecked(true);
    else
        rbSettingsIniApp->SetChecked(true);
}

void TfrmOptionsZentra::SetVisible(bool visible)
{
    // Reloads only on the hidden-to-shown transition, so hiding the form or showing it again while
    // visible does not overwrite what the user has typed.
    if (visible && !Visible())
        loadState();
    vcl::TForm::SetVisible(visible);
}

vcl::TModalResult TfrmOptionsZentra::Execute()
{
    // No modal loop runs here, so confirm is never reached and nothing is written.
    if (vcl::isHeadless()) {
        loadState();
        return vcl::mrCancel;
    }
    return ShowModal();
}

void TfrmOptionsZentra::chooseFile()
{
    if (!OpenDialog->Execute())
        return;
    const QFileInfo chosen(OpenDialog->FileName());
    // Only a file that already exists is taken, and it is stored as an absolute path; a cancelled
    // dialog or a missing file leaves the edit unchanged.
    if (chosen.exists())
        edFileName->SetText(chosen.absoluteFilePath());
}

void TfrmOptionsZentra::confirm()
{
    // The choice carries both database radio states and the typed path. When WriteDatabaseLocation
    // returns false the dialog stays open and nothing else is written, so the settings location
    // and the connection fields are saved only after the database location has been accepted.
    const DatabaseLocationChoice choice{rbAppFolder->Checked(), rbDBFilename->Checked(), edFileName->Text()};
    if (!WriteDatabaseLocation(choice, Widget()))
        return;
    // The settings.ini location is stored and applied before the connection fields are written.
    WriteSettingsInAppData(rbSettingsIniAppData->Checked());
    ApplySettingsLocation(Widget());
    WriteConnectionSettings(loginDialog_ ? loginDialog_->fields() : ConnectionFields{}, Widget());
    // mrOk ends a modal run; a form shown modelessly is closed here instead.
    SetModalResult(vcl::mrOk);
    if (!Modal())
        Close();
}

} // namespace zentra
