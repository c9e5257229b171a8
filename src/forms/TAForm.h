#pragma once
// The class of every project form, the host form included: what actions, the
// tree, the map and the script tell each other about a form (which action
// opened it, from where, with which parent record), the script procedures of
// its events, minimising the application to the notification area, and the
// record operations NewRecordPrepare, CheckNotNull and SetFocusNextControl.
#include "controls/DbMembers.h"
#include "platform/vcl/Form.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class QIcon;
class QSystemTrayIcon;

namespace sql {
class Connection;
}

namespace zentra::controls {
class TdbButton;
class TdbStringGridEx;
} // namespace zentra::controls

namespace zentra::forms {

class TAForm : public vcl::TForm {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TAForm(vcl::TComponent* owner);
    ~TAForm() override;

    ZENTRA_TEXT_MEMBER(dbAction)
public:
    TAForm* CalledForm() const { return m_calledForm; }
    void SetCalledForm(TAForm* form) { m_calledForm = form; }
    ZENTRA_VALUE_MEMBER(bool, IsMarkerForm, false)
    ZENTRA_VALUE_MEMBER(bool, IsTreeViewForm, false)
    ZENTRA_VALUE_MEMBER(int, ParentIDTreeView, 0)
    ZENTRA_TEXT_MEMBER(ParentIDFieldTreeView)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnClose)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnResize)
    ZENTRA_TEXT_MEMBER(dbOnShow)
    ZENTRA_VALUE_MEMBER(bool, MinimizeToTray, false)
    ZENTRA_VALUE_MEMBER(bool, InitAnchors, false)
    // Window settings the form file carries for every form.
    ZENTRA_VALUE_MEMBER(bool, AutoScroll, false)
    ZENTRA_VALUE_MEMBER(bool, TransparentColor, false)
    ZENTRA_VALUE_MEMBER(bool, Scaled, false)
public:
    // Moves the focus to the next tab stop after the active control.
    void SetFocusNextControl();
    // True when every taking-part control has its value; `controls` empty
    // means all, names compare without regard to case. The first miss gets
    // the balloon hint (or, for a multi-select combo box, a message box).
    bool CheckNotNull(const QStringList& controls);
    // Puts every data control into its new-record state.
    void NewRecordPrepare(const QString& parentTable, int parentTableId);
    // Opens this form for record `id` of `tableName`, as a show-record button
    // would; `another` replaces the engine's connection when given.
    void ShowRecord(const QString& tableName, int id, sql::Connection* another = nullptr);

    // Empties a grid to its column captions and clears its footer captions.
    static void ResetGridColumns(controls::TdbStringGridEx* grid);

    // How a record is read into its form and the form shown (the host's
    // FillForm); installed by the host. Without one ShowRecord does nothing.
    using RecordFiller = std::function<void(int id, controls::TdbButton* button, const QString& table,
                                            sql::Connection* another)>;
    static void SetRecordFiller(RecordFiller filler);

    // The anchors of labels and page controls read from the form file, kept
    // until the first show so that size changes while loading do not stretch them.
    void ApplyPendingAnchors();

    // The notification-area icon: 1 adds it, 2 removes it, 3 updates it.
    void IconTray(int n, const QIcon& icon);
    bool PreviousVisible() const { return m_previousVisible; }

    // Shows `text` as a balloon at `control`, bringing it into view first.
    static void ShowBalloonHint(vcl::TControl* control, const QString& text);

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void minimizeToTray();
    void restoreFromTray();

    QPointer<TAForm> m_calledForm;
    bool m_previousVisible = false;
    QSystemTrayIcon* m_trayIcon = nullptr;
};

} // namespace zentra::forms
