#include "app/frm_MainZentra.h"

#include "app/frm_MySQL_Login.h"
#include "app/frm_Options.h"
#include "app/uSaveSettings.h"
#include "app/uTransferErrorMessage.h"
#include "app/state/AppState.h"
#include "app/state/ProjectFiles.h"
#include "forms/Attributes.h"
#include "forms/FormsXml.h"
#include "platform/vcl/Dialogs.h"
#include "script/dbScript.h"
#include "sql/Database.h"
#include "sql/TableCatalogue.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace zentra {

TfrmMainZentra::TfrmMainZentra(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainZentra"));
    createMenu();
    frmOptionsZentra = new TfrmOptionsZentra(this);
    frmMySQLLogin = new TfrmMySQLLogin(this);
    frmOptionsZentra->setLoginDialog(frmMySQLLogin);
    appState().hostForm = this;
    if (appState().debugRun)
        OpenErrorChannel();
    ScriptObject = new TScript;
    ScriptObject->onCompileError = [](const QString& message, const QString& position) {
        if (appState().debugRun) {
            const ErrorPosition pos = SplitErrorPosition(position);
            TransferErrorMessage(message, pos.line, pos.column);
        }
    };
}

TfrmMainZentra::~TfrmMainZentra()
{
    CloseErrorChannel();
    sql::FreeTableCatalogue();
    if (appState().script == ScriptObject)
        appState().script = nullptr;
    delete ScriptObject;
    if (appState().hostForm == this)
        appState().hostForm = nullptr;
}

void TfrmMainZentra::createMenu()
{
    mniFile = menuBar()->addMenu(QStringLiteral("File"));
    mniFile->setObjectName(QStringLiteral("mniFile"));
    mniClose = mniFile->addAction(QStringLiteral("Close"), this, &QWidget::close);
    mniClose->setObjectName(QStringLiteral("mniClose"));
    mniOptions = menuBar()->addMenu(QStringLiteral("Options"));
    mniOptions->setObjectName(QStringLiteral("mniOptions"));
    mniSettings = mniOptions->addAction(QStringLiteral("Settings"), this, [this] { frmOptionsZentra->exec(); });
    mniSettings->setObjectName(QStringLiteral("mniSettings"));
    mniReport = mniOptions->addAction(QStringLiteral("Report designer"), this, [] {
        vcl::showMessage(QStringLiteral("The report designer is not available in this version."));
    });
    mniReport->setObjectName(QStringLiteral("mniReport"));
    mniAbout = menuBar()->addAction(QStringLiteral("About"), this, &TfrmMainZentra::showAbout);
    mniAbout->setObjectName(QStringLiteral("mniAbout"));
    SetHostMenuItems({mniOptions->menuAction(), mniReport, mniSettings});
}

void TfrmMainZentra::translateMenu()
{
    mniFile->setTitle(QString::fromUtf8("Файл"));
    mniClose->setText(QString::fromUtf8("Закрыть"));
    mniOptions->setTitle(QString::fromUtf8("Инструменты"));
    mniSettings->setText(QString::fromUtf8("Настройка"));
    mniReport->setText(QString::fromUtf8("Открыть дизайнер отчетов"));
    mniAbout->setText(QString::fromUtf8("О программе"));
}

void TfrmMainZentra::showAbout()
{
    vcl::messageBox(this, QStringLiteral("Zentra %1\nRuntime of desktop database applications.").arg(QStringLiteral(ZENTRA_VERSION)),
                    QStringLiteral("About"), vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
}

bool TfrmMainZentra::loadForms()
{
    const forms::FormsXmlResult xml = forms::readFormsXml(projectFile(QStringLiteral("forms.xml")));
    if (!xml.ok) {
        vcl::messageBox(this, xml.errorText, QStringLiteral("Error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
        return false;
    }
    if (xml.forms.isEmpty())
        return true;
    const forms::Attributes host(xml.forms.first());
    AppState& state = appState();
    state.scriptEnabled = host.boolean(QStringLiteral("ScriptEnabled"), false);
    if (state.scriptEnabled)
        state.disableConnectDialog =
            host.text(QStringLiteral("Directives")).contains(QLatin1String("{$MySQL disable_connectdialog}"));
    setObjectName(xml.forms.first().name);
    setWindowTitle(host.text(QStringLiteral("Caption")));
    return true;
}

void TfrmMainZentra::loadGridLayout()
{
    LoadGridLayout({});
}

bool TfrmMainZentra::RunScript()
{
    ScriptObject->RunScript();
    appState().script = ScriptObject->loaded() ? ScriptObject : nullptr;
    return !ScriptObject->mainBlockFailed();
}

void TfrmMainZentra::closeEvent(QCloseEvent* event)
{
    SaveGridLayout({});
    sql::db().mysql().close();
    event->accept();
}

} // namespace zentra
