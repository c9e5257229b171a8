#pragma once
// Pictures: one from a project file, one kept in (or linked from) a column
// of a record, with a button bar to open, export and delete it.
#include "controls/DbMembers.h"
#include "controls/FileControls.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Panels.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace vcl {
class TButton;
class TImageList;
} // namespace vcl

namespace zentra::controls {

class TdbImage : public vcl::TImage {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbImage(vcl::TComponent* owner);
    QString dbFileName() const { return m_fileName; }
    // Shows the picture of that project file ("\" separators allowed);
    // a name that reads no picture leaves the image empty.
    void SetdbFileName(const QString& fileName);
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
public:
    // Loads an existing file with a picture extension (.bmp, .png, .gif,
    // .jpg, .jpeg, .tif, .tiff); anything else changes nothing. True when a
    // picture was loaded.
    bool LoadPicture(const QString& fileName);

private:
    QString m_fileName;
};

class TdbImageDataBase : public vcl::TImage {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbImageDataBase(vcl::TComponent* owner);
    ~TdbImageDataBase() override;
    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbCopyTo)
    ZENTRA_TEXT_MEMBER(dbInitialDir)
    ZENTRA_TEXT_MEMBER(dbFileName)
    ZENTRA_VALUE_MEMBER(bool, dbImageIsChanged, false)
    ZENTRA_VALUE_MEMBER(bool, dbShowButtons, true)
    ZENTRA_VALUE_MEMBER(bool, EnablePreview, true)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
public:
    TTypeFileDatabase dbType() const { return m_type; }
    void SetdbType(TTypeFileDatabase type) { m_type = type; }
    // No picture is loaded.
    bool isEmpty() const { return m_isEmpty; }

    vcl::TPanel* ToolBar() const { return m_toolBar; }
    vcl::TButton* ToolButtonOpen() const { return m_open; }
    vcl::TButton* ToolButtonSave() const { return m_save; }
    vcl::TButton* ToolButtonDelete() const { return m_delete; }

    // As TdbImage; a loaded picture is also marked changed and dbFileName
    // becomes the file's name without folder.
    bool LoadPicture(const QString& fileName);
    // With bytes the format comes from their signature; without, from the
    // extension of `fileName` (which must exist). Marks nothing changed.
    bool LoadPictureFromStream(const std::optional<QByteArray>& bytes, const QString& fileName);
    // Loads the picture of record `id` from T.F (bytes) or T.F_filename (a
    // link). True only when stored bytes were loaded.
    bool LoadFromDatabase(const QString& table, const QString& field, int id);
    // Removes the picture and shows the empty frame.
    void Clear();

    // What a save writes to the binary column: the bytes the picture was
    // loaded from, or the picture encoded as PNG; none without a picture.
    std::optional<QByteArray> PictureBytes() const;
    // The _filename column's text: dbFileName, none when it is empty.
    std::optional<QString> FileNameColumnText() const;

    // The button bar's actions.
    void OpenPictureFile();
    void SavePictureFile();
    void DeletePicture();

    // Button pictures (open, save, delete) shared by every picture control.
    static void SetButtonImages(vcl::TImageList* images);
    // Shows a picture in the program's image viewer (set by the host).
    static void SetPreviewHandler(std::function<void(const QImage&)> handler);

    void Click() override;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
    void boundsChanged() override;

private:
    bool showPicture(const QImage& image, const QByteArray& bytes);
    void drawEmptyFrame();
    void showButtonBar();
    void hideButtonBarUnlessInside();

    TTypeFileDatabase m_type = tflStore;
    bool m_isEmpty = true;
    QByteArray m_bytes;
    // Not owned by the picture: it lives on the picture's parent, which frees it.
    QPointer<vcl::TPanel> m_toolBar;
    vcl::TButton* m_open = nullptr;
    vcl::TButton* m_save = nullptr;
    vcl::TButton* m_delete = nullptr;
};

} // namespace zentra::controls
