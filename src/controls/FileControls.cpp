#include "controls/FileControls.h"

#include "app/state/AppState.h"
#include "controls/ControlEnums.h"
#include "controls/StoredFiles.h"
#include "lang/uLang.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Menus.h"
#include "sql/Database.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTextStream>
#include <QUrl>

namespace zentra::controls {

namespace {

// The folder chosen last by any file control: where the next folder browser starts.
QString& lastChosenFolder()
{
    static QString folder;
    return folder;
}

// Opens a file or folder with the desktop's default handler; without a
// screen it only says so.
void openWithDefaultHandler(const QString& path)
{
    if (vcl::hasNoScreen()) {
        QTextStream(stderr) << "[Open] " << path << Qt::endl;
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TdbFileToDatabase::TdbFileToDatabase(vcl::TComponent* owner) : vcl::TEdit(owner)
{
    auto* edit = qobject_cast<QLineEdit*>(Widget());
    const QStyle* style = edit->style();
    QAction* open = edit->addAction(style->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::LeadingPosition);
    m_rightButton = edit->addAction(style->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    open->setToolTip(Lang().Select_file_stored_in_database);
    m_rightButton->setToolTip(Lang().Saving_or_opening_file_from_database);
    // The script's procedure runs first (through the event), then the button's own action.
    QObject::connect(open, &QAction::triggered, this, [this] {
        if (OnLeftButtonClick)
            OnLeftButtonClick(this);
        LeftButtonAction();
    });
    QObject::connect(m_rightButton, &QAction::triggered, this, [this] {
        if (OnRightButtonClick)
            OnRightButtonClick(this);
        RightButtonAction();
    });

    m_menu = new vcl::TPopupMenu(this);
    const auto addItem = [this](const QString& caption, void (TdbFileToDatabase::*action)()) {
        auto* item = new vcl::TMenuItem(m_menu);
        item->SetCaption(caption);
        if (action)
            item->OnClick = [this, action](vcl::TComponent*) { (this->*action)(); };
        m_menu->Items()->Add(item);
        return item;
    };
    m_run = addItem(Lang().Open_file, &TdbFileToDatabase::RunFile);
    m_saveItem = addItem(Lang().Save_file, &TdbFileToDatabase::SaveFile);
    addItem(QStringLiteral("-"), nullptr);
    m_deleteItem = addItem(Lang().Delete_file, &TdbFileToDatabase::DeleteFile);
    m_menu->OnPopup = [this](vcl::TComponent*) { PrepareMenu(); };
    SetPopupMenu(m_menu);

    SetReadOnly(true);
    SetShowHint(true);
}

bool TdbFileToDatabase::RightButtonEnabled() const
{
    return m_rightButton->isEnabled();
}

void TdbFileToDatabase::SetRightButtonEnabled(bool enabled)
{
    m_rightButton->setEnabled(enabled);
}

void TdbFileToDatabase::ClearEx()
{
    SetText(QString());
    SetdbFileName(QString());
    SetdbID(-1);
    SetdbFileIsChanged(false);
    SetRightButtonEnabled(false);
}

void TdbFileToDatabase::ShowStoredFile(const QString& fileNameColumn, int recordId)
{
    SetdbFileName(fileNameColumn);
    SetText(m_type == tflLinkFolder ? fileNameColumn : StoredFileBaseName(fileNameColumn));
    SetdbID(recordId);
    SetRightButtonEnabled(true);
}

void TdbFileToDatabase::LeftButtonAction()
{
    if (m_type == tflLinkFolder) {
        if (vcl::hasNoScreen())
            return;
        const QString start = dbInitialDir().isEmpty() ? lastChosenFolder() : dbInitialDir();
        const QString folder = QFileDialog::getExistingDirectory(Widget(), QStringLiteral("Select Folder"), start);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        lastChosenFolder() = folder;
        SetdbFileName(folder);
        SetText(folder);
        SetdbFileIsChanged(true);
        return;
    }
    vcl::TOpenDialog dialog;
    dialog.SetInitialDir(dbInitialDir());
    if (!dialog.Execute() || !QFileInfo::exists(dialog.FileName()))
        return;
    SetdbFileName(dialog.FileName());
    SetText(QFileInfo(dialog.FileName()).fileName());
    SetdbFileIsChanged(true);
}

void TdbFileToDatabase::RightButtonAction()
{
    const QPoint mouse = QCursor::pos();
    m_menu->Popup(mouse.x(), mouse.y());
}

void TdbFileToDatabase::PrepareMenu()
{
    switch (m_type) {
    case tflStore:
        m_run->SetCaption(Lang().Open_file);
        m_saveItem->SetCaption(Lang().Save_file);
        m_saveItem->SetVisible(true);
        m_deleteItem->SetCaption(Lang().Delete_file);
        break;
    case tflLinkFile:
        m_run->SetCaption(Lang().Open_file);
        m_saveItem->SetCaption(Lang().Open_folder_with_file);
        m_saveItem->SetVisible(true);
        m_deleteItem->SetCaption(Lang().Clear);
        break;
    case tflLinkFolder:
        m_run->SetCaption(Lang().Open);
        m_saveItem->SetVisible(false);
        m_deleteItem->SetCaption(Lang().Clear);
        break;
    }
}

std::optional<StoredFile> TdbFileToDatabase::ReadStoredFile()
{
    if (dbID() == -1)
        return std::nullopt;
    const QString q(appState().quoteChar);
    const std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(
        QStringLiteral("SELECT ") + q + dbField() + q + QLatin1Char(',') + q + dbField() + QStringLiteral("_filename")
        + q + QStringLiteral(" FROM ") + q + dbTable() + q + QStringLiteral(" WHERE id=") + QString::number(dbID()));
    if (rows->rowCount() != 1 || !rows->first() || rows->isNull(0))
        return std::nullopt;
    StoredFile file{rows->asString(1), rows->asBytes(0)};
    SetdbFileName(file.fileName);
    return file;
}

QString TdbFileToDatabase::ExportStoredFile(const QString& folder)
{
    const std::optional<StoredFile> file = ReadStoredFile();
    if (!file)
        return {};
    const QString path = QDir(folder).filePath(StoredFileBaseName(file->fileName));
    if (!writeFile(path, file->bytes)) {
        vcl::showMessage(path);
        return {};
    }
    return path;
}

void TdbFileToDatabase::noFileMessage()
{
    vcl::messageBox(Widget() ? Widget()->window() : nullptr, Lang().There_is_no_file_to_save, Lang().Error,
                    vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
}

QString TdbFileToDatabase::linkedPath() const
{
    if (m_type == tflLinkFile && !dbCopyTo().isEmpty())
        return LinkedFilePath(dbFileName(), appState().databaseFile);
    return QString(dbFileName()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Errors of the control's own query are shown with the engine's words.
void TdbFileToDatabase::RunFile()
{
    if (m_type != tflStore) {
        openWithDefaultHandler(linkedPath());
        return;
    }
    try {
        const QString path = ExportStoredFile(QDir::tempPath());
        if (path.isEmpty())
            noFileMessage();
        else
            openWithDefaultHandler(path);
    } catch (const std::exception& error) {
        vcl::showMessage(QString::fromUtf8(error.what()));
    }
}

void TdbFileToDatabase::SaveFile()
{
    if (m_type == tflLinkFile) {
        openWithDefaultHandler(QFileInfo(linkedPath()).absolutePath());
        return;
    }
    if (m_type != tflStore)
        return;
    try {
        const std::optional<StoredFile> file = ReadStoredFile();
        if (!file) {
            noFileMessage();
            return;
        }
        vcl::TSaveDialog dialog;
        dialog.SetInitialDir(dbInitialDir());
        dialog.SetFileName(StoredFileBaseName(file->fileName));
        if (dialog.Execute() && !writeFile(dialog.FileName(), file->bytes))
            vcl::showMessage(dialog.FileName());
    } catch (const std::exception& error) {
        vcl::showMessage(QString::fromUtf8(error.what()));
    }
}

void TdbFileToDatabase::DeleteFile()
{
    if (vcl::messageBox(Widget() ? Widget()->window() : nullptr,
                        Lang().Do_you_really_want_to_delete_the_file_from_the_database, Lang().Confirm,
                        vcl::MsgButtons::YesNo, vcl::MsgIcon::Question)
        != vcl::MsgResult::Yes)
        return;
    ClearEx();
    SetdbFileIsChanged(true);
}

std::optional<QByteArray> TdbFileToDatabase::FileBytesToStore() const
{
    QFile file(dbFileName());
    if (dbFileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QString> TdbFileToDatabase::FileNameColumnText() const
{
    if (dbFileName().isEmpty())
        return std::nullopt;
    return dbFileName();
}

const vcl::ClassInfo& TdbFileToDatabase::staticClassInfo()
{
    registerControlEnums();
    using T = TdbFileToDatabase;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbFileToDatabase", &vcl::TEdit::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbCopyTo)
        ZENTRA_PROPERTY(T, dbInitialDir)
        ZENTRA_PROPERTY(T, dbFileName)
        ZENTRA_PROPERTY(T, dbID)
        ZENTRA_PROPERTY(T, dbFileIsChanged)
        .enumeration("dbType", "TTypeFileDatabase", &T::dbType, &T::SetdbType)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnLeftButtonClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnRightButtonClick)
        .method("ClearEx", "procedure ClearEx", [](T& c, QVariantList&) { c.ClearEx(); return QVariant(); })
        .event("OnLeftButtonClick", &T::OnLeftButtonClick)
        .event("OnRightButtonClick", &T::OnRightButtonClick)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
