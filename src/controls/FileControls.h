#pragma once
// A file kept in (or linked from) a column, shown as a read-only edit with a
// button on the left that chooses the file and one on the right that opens
// a menu to open, save or remove it.
#include "controls/DbMembers.h"
#include "platform/vcl/Edit.h"

#include <optional>

class QAction;

namespace vcl {
class TMenuItem;
class TPopupMenu;
} // namespace vcl

namespace zentra::controls {

// How a picture or file control keeps its file.
enum TTypeFileDatabase { tflStore, tflLinkFile, tflLinkFolder };

// A file as the database holds it.
struct StoredFile {
    QString fileName;
    QByteArray bytes;
};

class TdbFileToDatabase : public vcl::TEdit {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbFileToDatabase(vcl::TComponent* owner);
    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbCopyTo)
    ZENTRA_TEXT_MEMBER(dbInitialDir)
    ZENTRA_TEXT_MEMBER(dbFileName)
    ZENTRA_VALUE_MEMBER(int, dbID, -1)
    ZENTRA_VALUE_MEMBER(bool, dbFileIsChanged, false)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnChange)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_TEXT_MEMBER(dbOnLeftButtonClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnRightButtonClick)
public:
    TTypeFileDatabase dbType() const { return m_type; }
    void SetdbType(TTypeFileDatabase type) { m_type = type; }

    vcl::TMenuItem* mniRunFile() const { return m_run; }
    vcl::TMenuItem* mniSaveFile() const { return m_saveItem; }
    vcl::TMenuItem* mniDeleteFile() const { return m_deleteItem; }
    bool RightButtonEnabled() const;
    void SetRightButtonEnabled(bool enabled);

    // Empties the text and dbFileName, forgets the record and the change,
    // and disables the right button.
    void ClearEx();
    // Shows a stored record's file: its name or link, the record id, the
    // right button enabled.
    void ShowStoredFile(const QString& fileNameColumn, int recordId);

    // Chooses a file (or, for tflLinkFolder, a folder) and marks it changed.
    void LeftButtonAction();
    // Opens the menu at the mouse.
    void RightButtonAction();
    // The menu's captions and visibility for dbType.
    void PrepareMenu();
    void RunFile();
    void SaveFile();
    void DeleteFile();

    // The file of record dbID in dbTable.dbField; none for dbID -1, no row
    // or a NULL value. dbFileName becomes the stored name. SQL errors pass to
    // the caller as SqlError.
    std::optional<StoredFile> ReadStoredFile();
    // Writes the stored file into `folder` under its stored name (without
    // any folder part); the path written, or empty when there is no file.
    QString ExportStoredFile(const QString& folder);

    // What a save writes: the content of the file at dbFileName (none when
    // it cannot be read), and the _filename column's text (none when empty).
    std::optional<QByteArray> FileBytesToStore() const;
    std::optional<QString> FileNameColumnText() const;

    vcl::TNotifyEvent OnLeftButtonClick;
    vcl::TNotifyEvent OnRightButtonClick;

private:
    // The path a link names, the database folder put before a "\name".
    QString linkedPath() const;
    void noFileMessage();

    TTypeFileDatabase m_type = tflStore;
    QAction* m_rightButton = nullptr;
    vcl::TPopupMenu* m_menu = nullptr;
    vcl::TMenuItem* m_run = nullptr;
    vcl::TMenuItem* m_saveItem = nullptr;
    vcl::TMenuItem* m_deleteItem = nullptr;
};

} // namespace zentra::controls
