/*
 * Two picture controls live here. TdbImage shows a picture file resolved against the project
 * folder. TdbImageDataBase keeps a picture in memory: the m_isEmpty flag, the source bytes in
 * m_bytes, and the image shown by Picture(). It fills them from a file, from bytes or from a
 * database record, and hands them back through PictureBytes for saving. Its floating button bar is
 * created hidden and without a parent, and is placed on the picture's parent when the mouse
 * enters. The button images and the preview handler are process-wide statics shared by every
 * instance.
 */
#include "controls/ImageControls.h"

#include "app/state/AppState.h"
#include "controls/ControlEnums.h"
#include "controls/ControlSqlError.h"
#include "controls/PictureBytes.h"
#include "controls/StoredFiles.h"
#include "lang/uLang.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Panels.h"
#include "sql/Database.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace zentra::controls {

namespace {

// Description and pattern pairs separated by "|", used by both the open and the save dialog.
const char* pictureFilter = "Pictures|*.bmp;*.png;*.gif;*.jpg;*.jpeg;*.tif;*.tiff|All files|*.*";
// The mouse counts as over the picture until it is this close to an edge.
constexpr int leaveMargin = 5;

// A function-local static shared by every TdbImageDataBase. The QPointer reads null once the list
// is destroyed, and the constructor then falls back to the style's standard icons.
QPointer<vcl::TImageList>& buttonImages()
{
    static QPointer<vcl::TImageList> images;
    return images;
}

// A single handler for all instances. It stays empty until SetPreviewHandler is called, and Click
// checks it before calling it.
std::function<void(const QImage&)>& previewHandler()
{
    static std::function<void(const QImage&)> handler;
    return handler;
}

// The bytes and picture of a file that has a picture extension and decodes.
struct PictureFile {
    QByteArray bytes;
    QImage image;
};

// The extension decides the format before the file is opened. Three cases give nullopt: a name
// without a picture extension, a file that cannot be opened, and bytes that do not decode with
// that format name.
std::optional<PictureFile> readPictureFile(const QString& fileName)
{
    const PictureFormat format = PictureFormatOfFileName(fileName);
    if (format == PictureFormat::None)
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The whole file is kept so that callers can store the exact file contents rather than a
    // re-encoding.
    PictureFile picture{file.readAll(), {}};
    picture.image = QImage::fromData(picture.bytes, PictureFormatName(format));
    if (picture.image.isNull())
        return std::nullopt;
    return picture;
}

// An animated GIF keeps all its frames; other pictures show the decoded image.
void showOn(vcl::TPicture& target, const QImage& image, const QByteArray& bytes)
{
    // The multi-frame load is tried only when the bytes' signature says GIF. If that load fails,
    // the single decoded image is shown instead.
    if (PictureFormatOf(bytes) == PictureFormat::Gif && target.LoadFromData(bytes, "GIF"))
        return;
    target.SetImage(image);
}

} // namespace

TdbImage::TdbImage(vcl::TComponent* owner) : vcl::TImage(owner)
{
}

// m_fileName keeps the name as given. Only the loaded path is normalised, for example
// "img\logo.png" becomes "img/logo.png", which is relative and so gets projectFolder prepended. An
// empty name skips the prefix and is passed to LoadFromFile as it is.
void TdbImage::SetdbFileName(const QString& fileName)
{
    m_fileName = fileName;
    QString path = fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && QDir::isRelativePath(path))
        path.prepend(appState().projectFolder);
    Picture()->LoadFromFile(path);
}

// Unlike SetdbFileName, this uses fileName exactly as given, with no project-folder prefix, and
// leaves m_fileName untouched.
bool TdbImage::LoadPicture(const QString& fileName)
{
    const std::optional<PictureFile> picture = readPictureFile(fileName);
    if (!picture)
        return false;
    showOn(*Picture(), picture->image, picture->bytes);
    return true;
}

// The bar gets no parent here. showButtonBar moves it onto the picture's parent each time, so it
// can lie over the picture. Each table entry binds the member pointer to fill, the hint, the
// fallback icon and the click action.
TdbImageDataBase::TdbImageDataBase(vcl::TComponent* owner) : vcl::TImage(owner)
{
    SetCenter(true);
    SetCursor(vcl::crHandPoint);

    m_toolBar = new vcl::TPanel(nullptr);
    m_toolBar->SetVisible(false);
    m_toolBar->SetBevelOuter(vcl::bvNone);
    m_toolBar->SetShowCaption(false);
    m_toolBar->SetShowHint(true);
    const QStyle* style = QApplication::style();
    const struct {
        vcl::TButton*& button;
        QString hint;
        QStyle::StandardPixmap fallback;
        void (TdbImageDataBase::*action)();
    } buttons[] = {
        {m_open, Lang().Open_image_to_save_the_database, QStyle::SP_DialogOpenButton, &TdbImageDataBase::OpenPictureFile},
        {m_save, Lang().Export_image_from_database, QStyle::SP_DialogSaveButton, &TdbImageDataBase::SavePictureFile},
        {m_delete, Lang().Delete_Image, QStyle::SP_TrashIcon, &TdbImageDataBase::DeletePicture},
    };
    // left advances 24 per button, so the three buttons give a bar 72 pixels wide. imageIndex 0,
    // 1, 2 follows the open, save, delete order expected in the shared image list.
    int left = 0;
    int imageIndex = 0;
    for (const auto& entry : buttons) {
        auto* button = new vcl::TButton(m_toolBar);
        button->SetParent(m_toolBar);
        button->SetCaption(QString());
        button->SetHint(entry.hint);
        button->SetShowHint(true);
        // The shared list is read only here, so SetButtonImages affects only controls constructed
        // after it.
        if (buttonImages()) {
            button->SetImages(buttonImages());
            button->SetImageIndex(imageIndex);
        } else if (auto* push = qobject_cast<QPushButton*>(button->Widget())) {
            push->setIcon(style->standardIcon(entry.fallback));
        }
        button->SetBounds(left, 0, 24, 24);
        // The member-function pointer is captured by value. The destructor clears this callback
        // when the bar outlives the picture.
        button->OnClick = [this, action = entry.action](vcl::TComponent*) { (this->*action)(); };
        entry.button = button;
        left += 24;
        ++imageIndex;
    }
    m_toolBar->SetBounds(0, 0, left, 24);
    // Leaving the bar off the picture hides it as leaving the picture does.
    m_toolBar->OnMouseLeave = [this](vcl::TComponent*) { hideButtonBarUnlessInside(); };
    // m_isEmpty starts true, so a new control shows the dotted empty frame at its current size.
    drawEmptyFrame();
}

// A bar placed on the parent is freed with it (the parent may be freeing its
// children right now); it only stops calling this picture.
TdbImageDataBase::~TdbImageDataBase()
{
    // The QPointer is null when the bar was already freed by its parent.
    if (!m_toolBar)
        return;
    // A bar that was never shown has no parent and no other owner, so it is deleted here.
    // Otherwise the callbacks that capture this are cleared, because they would call a destroyed
    // picture.
    if (!m_toolBar->Parent()) {
        delete m_toolBar;
        return;
    }
    m_toolBar->SetVisible(false);
    m_toolBar->OnMouseLeave = nullptr;
    for (vcl::TButton* button : {m_open, m_save, m_delete})
        button->OnClick = nullptr;
}

void TdbImageDataBase::SetButtonImages(vcl::TImageList* images)
{
    buttonImages() = images;
}

void TdbImageDataBase::SetPreviewHandler(std::function<void(const QImage&)> handler)
{
    previewHandler() = std::move(handler);
}

// A null image is rejected before any state changes. The source bytes are kept so that
// PictureBytes can return them unchanged.
bool TdbImageDataBase::showPicture(const QImage& image, const QByteArray& bytes)
{
    if (image.isNull())
        return false;
    m_bytes = bytes;
    m_isEmpty = false;
    showOn(*Picture(), image, bytes);
    return true;
}

// The picture is shown first, and only then is the changed flag set and dbFileName set to the bare
// name. For example, "C:/pics/cat.png" gives "cat.png".
bool TdbImageDataBase::LoadPicture(const QString& fileName)
{
    const std::optional<PictureFile> picture = readPictureFile(fileName);
    if (!picture || !showPicture(picture->image, picture->bytes))
        return false;
    SetdbImageIsChanged(true);
    SetdbFileName(QFileInfo(fileName).fileName());
    return true;
}

// With bytes, fileName is ignored. Neither path sets dbImageIsChanged, which suits loading a
// stored record.
bool TdbImageDataBase::LoadPictureFromStream(const std::optional<QByteArray>& bytes, const QString& fileName)
{
    if (bytes)
        return showPicture(DecodePicture(*bytes), *bytes);
    const std::optional<PictureFile> picture = readPictureFile(fileName);
    return picture && showPicture(picture->image, picture->bytes);
}

// With table people, field photo, quote " and id 5, the statement is SELECT "photo",
// "photo_filename" FROM "people" WHERE id=5. Column 0 holds the bytes and column 1 the file name.
// A missing field returns false before any query runs.
bool TdbImageDataBase::LoadFromDatabase(const QString& table, const QString& field, int id)
{
    if (!sql::FieldExists(table, field))
        return false;
    const QString q(appState().quoteChar);
    const QString statement = QStringLiteral("SELECT ") + q + field + q + QStringLiteral(", ") + q + field
        + QStringLiteral("_filename") + q + QStringLiteral(" FROM ") + q + table + q + QStringLiteral(" WHERE id=")
        + QString::number(id);
    std::unique_ptr<sql::ResultSet> rows;
    try {
        rows = sql::db().active().query(statement);
    } catch (const sql::SqlError& error) {
        ShowControlSqlError({this, error.message(), statement, false, QStringLiteral("LoadFromDatabase")});
        return false;
    }
    // With no row, the current picture stays as it is and the result is false.
    if (!rows->first())
        return false;
    // The file name is set before the bytes load. True is returned whether or not the bytes
    // decode, since the load result is not checked.
    if (!rows->isNull(0)) {
        if (!rows->isNull(1))
            SetdbFileName(rows->asString(1));
        LoadPictureFromStream(rows->asBytes(0), QString());
        return true;
    }
    // Only a link: it is resolved against the database file and read from disk. The result stays
    // false even when that shows a picture. With neither column set, the current picture is left
    // as it is.
    if (!rows->isNull(1))
        LoadPictureFromStream(std::nullopt, LinkedFilePath(rows->asString(1), appState().databaseFile));
    return false;
}

void TdbImageDataBase::Clear()
{
    // The flag must be set before drawEmptyFrame, which draws only when the control is empty.
    m_isEmpty = true;
    m_bytes.clear();
    SetdbFileName(QString());
    drawEmptyFrame();
}

std::optional<QByteArray> TdbImageDataBase::PictureBytes() const
{
    if (m_isEmpty)
        return std::nullopt;
    if (!m_bytes.isEmpty())
        return m_bytes;
    // Not empty but holding no source bytes: the shown image is encoded as PNG.
    return EncodePicture(Picture()->Image(), "PNG");
}

std::optional<QString> TdbImageDataBase::FileNameColumnText() const
{
    if (dbFileName().isEmpty())
        return std::nullopt;
    return dbFileName();
}

// A bitmap of the control's size in the button face colour, with a dotted
// rounded frame along its border.
void TdbImageDataBase::drawEmptyFrame()
{
    // A loaded picture is never covered by the frame, even on resize. A zero-sized control still
    // gets a 1x1 bitmap.
    if (!m_isEmpty)
        return;
    QImage frame(std::max(1, Width()), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
    frame.fill(vcl::toQColor(vcl::clBtnFace));
    QPainter painter(&frame);
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    // The 0.5 offset puts the 1-pixel pen on pixel centres, so the whole frame falls inside the
    // bitmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, frame.width() - 1, frame.height() - 1), 6, 6);
    painter.end();
    Picture()->SetImage(frame);
}

void TdbImageDataBase::boundsChanged()
{
    vcl::TImage::boundsChanged();
    // The empty frame is redrawn at the new size. A loaded picture is left alone.
    drawEmptyFrame();
}

void TdbImageDataBase::OpenPictureFile()
{
    vcl::TOpenDialog dialog;
    dialog.SetFilter(QString::fromLatin1(pictureFilter));
    dialog.SetInitialDir(dbInitialDir());
    if (!dialog.Execute() || !QFileInfo::exists(dialog.FileName()))
        return;
    // LoadPicture has already set the bare name, so this replaces it with the full path chosen in
    // the dialog.
    if (LoadPicture(dialog.FileName()))
        SetdbFileName(dialog.FileName());
}

void TdbImageDataBase::SavePictureFile()
{
    if (m_isEmpty)
        return;
    vcl::TSaveDialog dialog;
    dialog.SetFilter(QString::fromLatin1(pictureFilter));
    // The default name and extension come from dbFileName. For example, "pics\cat.png" offers
    // "cat.png" with extension "png".
    const QFileInfo named(dbFileName().replace(QLatin1Char('\\'), QLatin1Char('/')));
    dialog.SetFileName(named.fileName());
    dialog.SetDefaultExt(named.suffix());
    if (!dialog.Execute())
        return;
    // The stored bytes go out unchanged when the chosen name keeps their format.
    const PictureFormat chosen = PictureFormatOfFileName(dialog.FileName());
    QFile file(dialog.FileName());
    // The stored bytes are written as they are only when the chosen extension's format matches
    // their signature. Otherwise Picture()->SaveToFile writes the file. A failure shows the file
    // error text, or the chosen name.
    if (chosen != PictureFormat::None && chosen == PictureFormatOf(m_bytes)) {
        if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size())
            vcl::showMessage(file.errorString());
    } else if (!Picture()->SaveToFile(dialog.FileName())) {
        vcl::showMessage(dialog.FileName());
    }
}

void TdbImageDataBase::DeletePicture()
{
    // Nothing happens when dbFileName is empty, even if a picture is shown.
    if (dbFileName().isEmpty())
        return;
    // The message box is owned by the picture's window, or by none when there is no widget.
    QWidget* owner = Widget() ? Widget()->window() : nullptr;
    if (vcl::messageBox(owner, Lang().Are_you_sure_you_want_to_delete_the_image_from_the_database, Lang().Confirm,
                        vcl::MsgButtons::YesNo, vcl::MsgIcon::Information)
        != vcl::MsgResult::Yes)
        return;
    Clear();
    // The changed flag is set after Clear, so a later save sees the removed picture.
    SetdbImageIsChanged(true);
}

void TdbImageDataBase::showButtonBar()
{
    if (!dbShowButtons() || !Parent())
        return;
    // Save and delete are disabled while there is no picture.
    m_save->SetEnabled(!m_isEmpty);
    m_delete->SetEnabled(!m_isEmpty);
    m_toolBar->SetParent(Parent());
    // The bar is centred horizontally one pixel below the picture's top. With Left 100, Width 200
    // and a 72-pixel bar, x = 100 + 64 = 164.
    m_toolBar->SetBounds(Left() + (Width() - m_toolBar->Width()) / 2, Top() + 1, m_toolBar->Width(),
                         m_toolBar->Height());
    m_toolBar->SetVisible(true);
    m_toolBar->BringToFront();
}

void TdbImageDataBase::hideButtonBarUnlessInside()
{
    if (!dbShowButtons())
        return;
    // The inside rectangle is the client area shrunk by leaveMargin on every side; a 200x100
    // control gives (5, 5, 190, 90). The bar's own leave handler runs the same test, so the bar
    // hides only once the cursor is outside this rectangle.
    const QPoint mouse = ScreenToClient(QCursor::pos());
    const QRect inside(leaveMargin, leaveMargin, Width() - 2 * leaveMargin, Height() - 2 * leaveMargin);
    if (!inside.contains(mouse))
        m_toolBar->SetVisible(false);
}

bool TdbImageDataBase::filterEvent(QObject* watched, QEvent* event)
{
    // The base filter runs first and its result is returned unchanged. Enter and Leave of this
    // picture's widget are only observed, never consumed.
    const bool consumed = vcl::TImage::filterEvent(watched, event);
    if (watched == Widget()) {
        if (event->type() == QEvent::Enter)
            showButtonBar();
        else if (event->type() == QEvent::Leave)
            hideButtonBarUnlessInside();
    }
    return consumed;
}

void TdbImageDataBase::Click()
{
    vcl::TImage::Click();
    // The base click runs first. The preview follows only when it is enabled, a picture is loaded
    // and a host handler is set.
    if (EnablePreview() && !m_isEmpty && previewHandler())
        previewHandler()(Picture()->Image());
}

const vcl::ClassInfo& TdbImage::staticClassInfo()
{
    using T = TdbImage;
    // Built once on the first call. The names registered here are the ones exposed to scripts.
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbImage", &vcl::TImage::staticClassInfo())
        ZENTRA_PROPERTY(T, dbFileName)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbImageDataBase::staticClassInfo()
{
    // Runs on every call, before the one-time build that names the TTypeFileDatabase enumeration
    // for dbType.
    registerControlEnums();
    using T = TdbImageDataBase;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbImageDataBase", &vcl::TImage::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbCopyTo)
        ZENTRA_PROPERTY(T, dbInitialDir)
        ZENTRA_PROPERTY(T, dbFileName)
        ZENTRA_PROPERTY(T, dbImageIsChanged)
        .enumeration("dbType", "TTypeFileDatabase", &T::dbType, &T::SetdbType)
        ZENTRA_PROPERTY(T, dbShowButtons)
        ZENTRA_PROPERTY(T, EnablePreview)
        .readOnly("isEmpty", &T::isEmpty)
        .object("ToolBar", "TPanel", &T::ToolBar)
        .object("ToolButtonOpen", "TButton", &T::ToolButtonOpen)
        .object("ToolButtonSave", "TButton", &T::ToolButtonSave)
        .object("ToolButtonDelete", "TButton", &T::ToolButtonDelete)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .method("Clear", "procedure Clear", [](T& c, QVariantList&) { c.Clear(); return QVariant(); })
        .method("LoadFromDatabase", "function LoadFromDatabase(TableName, FieldName: string; id: integer): boolean",
                [](T& c, QVariantList& a) {
                    // Script arguments are read by position. A missing one gives an empty string,
                    // or 0 for the id.
                    return QVariant(c.LoadFromDatabase(a.value(0).toString(), a.value(1).toString(), a.value(2).toInt()));
                })
        .method("LoadPicture", "procedure LoadPicture(FileName: string)",
                [](T& c, QVariantList& a) { c.LoadPicture(a.value(0).toString()); return QVariant(); })
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
