/*
 * Builds the host form: its menu, the runtime dialogs, the script host, the action engine, and the
 * event sink and form services that connect the project forms to it. Several process-wide hooks
 * are registered along the way: the main form, the image preview handler, the action host, the
 * record filler and the form services. The destructor unregisters each hook only where it still
 * points at this form's object, then deletes what it owns. loadForms fills projectForms_, which
 * the action engine, the form services and the script read later. hostClose runs the script's
 * close procedure, ends an open transaction, saves the grid layout and quits the event loop.
 */
#include "app/frm_MainZentra.h"

#include "actions/ActionHost.h"
#include "actions/ReportSession.h"
#include "app/GridLayoutTargets.h"
#include "app/HostEvents.h"
#include "app/HostFormServices.h"
#include "app/frm_MySQL_Login.h"
#include "app/frm_Options.h"
#include "app/frm_ZentraAbout.h"
#include "app/frm_ZentraImageViewer.h"
#include "app/PicturePack.h"
#include "controls/ImageControls.h"
#include "app/uSaveSettings.h"
#include "app/uTransferErrorMessage.h"
#include "app/state/AppState.h"
#include "app/state/ProjectFiles.h"
#include "forms/FormLoader.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "script/dbScript.h"
#include "sql/Database.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QFileInfo>

namespace zentra {

const vcl::ClassInfo& TfrmMainZentra::staticClassInfo()
{
    // The class info is built once, on the first call, with TAForm's class info as its parent.
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TfrmMainZentra>("TfrmMainZentra", &forms::TAForm::staticClassInfo()).build();
    return info;
}

TfrmMainZentra::TfrmMainZentra()
    : forms::TAForm(nullptr)
{
    SetName(QStringLiteral("frmMainZentra"));
    vcl::TForm::SetMainForm(this);
    createMenu();
    // The dialogs belong to no form: a form's components are its script
    // members and bare names, and the dialogs' controls are neither.
    frmOptionsZentra = new TfrmOptionsZentra;
    frmMySQLLogin = new TfrmMySQLLogin;
    frmOptionsZentra->setLoginDialog(frmMySQLLogin);
    frmZentraAbout = new TfrmZentraAbout;
    // The image viewer is the only dialog given this form's widget as parent, and the only one the
    // destructor does not delete.
    frmZentraImageViewer = new TfrmZentraImageViewer(Widget());
    controls::TdbImageDataBase::SetPreviewHandler(
        [viewer = frmZentraImageViewer](const QImage& pic) { viewer->ShowImageViewer(pic); });
    appState().hostForm = Widget();
    if (appState().debugRun)
        OpenErrorChannel();
    ScriptObject = new TScript;
    // Compile errors are forwarded only in a debug run, with the position text split into line and
    // column first.
    ScriptObject->onCompileError = [](const QString& message, const QString& position) {
        if (appState().debugRun) {
            const ErrorPosition pos = SplitErrorPosition(position);
            TransferErrorMessage(message, pos.line, pos.column);
        }
    };
    // The action host gets a getter, not the list, so it sees projectForms_ as loadForms fills it
    // later.
    actions_ = new actions::ActionHost([this] { return projectForms_; });
    actions::setActionHost(actions_);
    forms::TAForm::SetRecordFiller([this](int id, controls::TdbButton* button, const QString& table,
                                          sql::Connection* another) { actions_->FillForm(id, button, table, another); });
    events_ = new HostEvents(*actions_);
    // services_ holds a reference to projectForms_, so it must not outlive this form; the
    // destructor deletes it.
    services_ = new HostFormServices(projectForms_);
    forms::setFormServices(services_);
    OnClose = [this](vcl::TComponent*, vcl::TCloseAction& action) { hostClose(action); };
}

TfrmMainZentra::~TfrmMainZentra()
{
    // Each hook is cleared before the object it calls into is deleted.
    controls::TdbImageDataBase::SetPreviewHandler({});
    CloseErrorChannel();
    sql::FreeTableCatalogue();
    // A global pointer is cleared only when it still points at this form's object, so a hook
    // installed elsewhere since then stays.
    if (appState().script == ScriptObject)
        appState().script = nullptr;
    delete ScriptObject;
    if (appState().hostForm == Widget())
        appState().hostForm = nullptr;
    delete events_;
    // The record filler is cleared together with the action host, because its lambda calls
    // actions_.
    if (actions::actionHost() == actions_) {
        actions::setActionHost(nullptr);
        forms::TAForm::SetRecordFiller({});
    }
    delete actions_;
    if (forms::formServices() == services_)
        forms::setFormServices(nullptr);
    delete services_;
    delete frmZentraAbout;
    delete frmOptionsZentra;
    delete frmMySQLLogin;
}

void TfrmMainZentra::createMenu()
{
    MainMenu = new vcl::TMainMenu(this);
    MainMenu->SetName(QStringLiteral("MainMenu"));
    // Each item is owned by this form and appended under the given parent.
    auto item = [this](vcl::TMenuItem* parent, const char* name, const char* caption) {
        auto* menuItem = new vcl::TMenuItem(this);
        menuItem->SetName(QLatin1String(name));
        menuItem->SetCaption(QLatin1String(caption));
        parent->Add(menuItem);
        return menuItem;
    };
    mniFile = item(MainMenu->Items(), "mniFile", "File");
    mniClose = item(mniFile, "mniClose", "Close");
    mniOptions = item(MainMenu->Items(), "mniOptions", "Options");
    mniSettings = item(mniOptions, "mniSettings", "Settings");
    mniReport = item(mniOptions, "mniReport", "Report designer");
    mniAbout = item(MainMenu->Items(), "mniAbout", "About");
    mniClose->OnClick = [this](vcl::TComponent*) { Close(); };
    mniSettings->OnClick = [this](vcl::TComponent*) { frmOptionsZentra->Execute(); };
    mniReport->OnClick = [this](vcl::TComponent*) { actions::ReportSession::instance().design(Widget()); };
    mniAbout->OnClick = [this](vcl::TComponent*) { showAbout(); };
    SetMenu(MainMenu);
    SetHostMenuItems({mniOptions->Action(), mniReport->Action(), mniSettings->Action()});
}

void TfrmMainZentra::translateMenu()
{
    // Only captions change; names and click handlers stay as createMenu set them.
    mniFile->SetCaption(QString::fromUtf8("Файл"));
    mniClose->SetCaption(QString::fromUtf8("Закрыть"));
    mniOptions->SetCaption(QString::fromUtf8("Инструменты"));
    mniSettings->SetCaption(QString::fromUtf8("Настройка"));
    mniReport->SetCaption(QString::fromUtf8("Открыть дизайнер отчетов"));
    mniAbout->SetCaption(QString::fromUtf8("О программе"));
}

void TfrmMainZentra::showAbout()
{
    frmZentraAbout->Execute();
}

bool TfrmMainZentra::loadForms()
{
    forms::LoadOptions options;
    // Every loaded form reports its events to events_, which the constructor has already created.
    options.sink = events_;
    const forms::LoadResult result = forms::LoadForms(this, projectFile(QStringLiteral("forms.xml")), options);
    // The forms and warnings are kept from the result even when loading failed.
    projectForms_ = result.forms;
    formWarnings_ = result.warnings;
    if (!result.ok)
        vcl::messageBox(Widget(), result.errorText, QStringLiteral("Error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    return result.ok;
}

void TfrmMainZentra::loadPicturePack()
{
    const QString pack = projectFile(QStringLiteral("graphics.dll"));
    // A project without graphics.dll has no design-time pictures; that is not an error.
    if (!QFileInfo::exists(pack))
        return;
    const QStringList problems = UnpackPictures(pack, projectForms_);
    // All problems appear in one box, one per line.
    if (!problems.isEmpty())
        vcl::messageBox(Widget(), problems.join(QLatin1Char('\n')), QStringLiteral("Error"), vcl::MsgButtons::Ok,
                        vcl::MsgIcon::Error);
}

void TfrmMainZentra::loadGridLayout()
{
    LoadGridLayout(GridLayoutTargets({projectForms_.begin(), projectForms_.end()}).targets());
}

void TfrmMainZentra::FillDictionaries(const QString& tableName)
{
    // The public helpers only forward; the work and the form list it uses are the action host's.
    actions_->FillDictionaries(tableName);
}

QString TfrmMainZentra::FillForm(int id, controls::TdbButton* button, const QString& generalTable,
                                 sql::Connection* another)
{
    return actions_->FillForm(id, button, generalTable, another);
}

void TfrmMainZentra::FillForm2(int id, forms::TAForm* form, const QString& table)
{
    actions_->FillForm2(id, form, table);
}

forms::TAForm* TfrmMainZentra::FindFormByName(const QString& name) const
{
    return actions_->FindFormByName(name);
}

bool TfrmMainZentra::RunScript()
{
    // The script is given the current forms and the three runtime dialogs on each run.
    ScriptObject->setForms(projectForms());
    ScriptObject->setRuntimeDialogs({frmOptionsZentra, frmMySQLLogin, frmZentraAbout});
    ScriptObject->RunScript();
    // appState().script is published only when the script loaded, so hostClose skips script calls
    // otherwise. A loaded script whose main block failed still makes this return false.
    appState().script = ScriptObject->loaded() ? ScriptObject : nullptr;
    return !ScriptObject->mainBlockFailed();
}

namespace {

// A transaction the script began and never ended would vanish with the
// connection, and with it records the forms saved inside it. The user decides;
// the default (and the headless answer) keeps them.
void endOpenTransaction(QWidget* owner)
{
    sql::Connection& connection = sql::db().active();
    if (!connection.inTransaction())
        return;
    vcl::MessageRequest ask;
    ask.owner = owner;
    ask.caption = QStringLiteral("Open transaction");
    ask.text = QStringLiteral("A transaction the script began is still open. Its changes, records saved "
                              "meanwhile among them, are lost unless they are committed now.\r\rCommit them?");
    ask.buttons = vcl::MsgButtons::YesNo;
    ask.icon = vcl::MsgIcon::Question;
    ask.defaultResult = vcl::MsgResult::Yes;
    const bool keep = vcl::messageBox(ask) == vcl::MsgResult::Yes;
    try {
        // A failure to commit or roll back is shown, and closing goes on.
        connection.execute(keep ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    } catch (const sql::SqlError& e) {
        vcl::messageBox(owner, QStringLiteral("The transaction could not be ended: ") + e.message(),
                        QStringLiteral("Error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    }
}

} // namespace

void TfrmMainZentra::hostClose(vcl::TCloseAction& action)
{
    // A close procedure that closes the form again must not close it twice.
    static bool closing = false;
    // A nested close only hides the form and returns, so the steps below run once per close.
    if (closing) {
        action = vcl::caHide;
        return;
    }
    closing = true;
    // The guard resets the flag when hostClose returns, so a later close runs the steps again.
    const auto done = qScopeGuard([] { closing = false; });
    // The close procedure gets the form and its current action. It runs before the units are
    // finalized, so it can still use them.
    if (appState().script && !dbOnClose().isEmpty()) {
        QVariantList args{QVariant::fromValue<QObject*>(this), dbAction()};
        appState().script->callFunction(dbOnClose(), args);
    }
    if (appState().script)
        appState().script->finalizeUnits();
    // The transaction is ended before the MySQL connection is closed, so the commit or rollback
    // reaches the server.
    endOpenTransaction(Widget());
    SaveGridLayout(GridLayoutTargets({projectForms_.begin(), projectForms_.end()}).targets());
    sql::db().mysql().close();
    action = vcl::caHide;
    closed_ = true;
    // closed_ is set before asking the loop to end, since that request does nothing when no loop
    // runs yet.
    QCoreApplication::quit();
}

} // namespace zentra
