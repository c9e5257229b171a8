#pragma once
// TStrings whose storage is a Qt widget, so a control's Lines or Items are
// the widget's own lines: what a program adds is shown at once, and what the
// user types is read back. Each item's object reference rides in the item's
// user data.
#include "platform/rtl/Strings.h"

class QComboBox;
class QListWidget;
class QString;

namespace vcl {

using rtl::ObjectRef;
class TextEditor;

// Lines of a plain-text editor. A final empty line (the text ends with a line
// break) is not counted, and Add leaves the text ending with a line break.
class MemoStrings : public rtl::TStrings {
public:
    explicit MemoStrings(TextEditor* editor) : m_editor(editor) {}
    const char* ClassName() const override { return "TMemoStrings"; }

    int Count() const override;
    std::u16string Get(int index) const override;
    void Put(int index, std::u16string_view s) override;
    ObjectRef GetObject(int) const override { return 0; }
    void PutObject(int, ObjectRef) override {}
    void InsertObject(int index, std::u16string_view s, ObjectRef object) override;
    void Delete(int index) override;
    void Clear() override;

private:
    void fitWrapModeFor(const QString& line);
    TextEditor* m_editor;
};

class ComboStrings : public rtl::TStrings {
public:
    explicit ComboStrings(QComboBox* combo) : m_combo(combo) {}
    const char* ClassName() const override { return "TComboBoxStrings"; }

    int Count() const override;
    std::u16string Get(int index) const override;
    void Put(int index, std::u16string_view s) override;
    ObjectRef GetObject(int index) const override;
    void PutObject(int index, ObjectRef object) override;
    void InsertObject(int index, std::u16string_view s, ObjectRef object) override;
    void Delete(int index) override;
    void Clear() override;
    // A sorted list puts each added item in its place.
    int AddObject(std::u16string_view s, ObjectRef object) override;
    bool Sorted = false;

private:
    QComboBox* m_combo;
};

class ListBoxStrings : public rtl::TStrings {
public:
    explicit ListBoxStrings(QListWidget* list) : m_list(list) {}
    const char* ClassName() const override { return "TListBoxStrings"; }

    int Count() const override;
    std::u16string Get(int index) const override;
    void Put(int index, std::u16string_view s) override;
    ObjectRef GetObject(int index) const override;
    void PutObject(int index, ObjectRef object) override;
    void InsertObject(int index, std::u16string_view s, ObjectRef object) override;
    void Delete(int index) override;
    void Clear() override;
    int AddObject(std::u16string_view s, ObjectRef object) override;
    bool Sorted = false;

private:
    QListWidget* m_list;
};

} // namespace vcl
