#pragma once
// A combo box that can also work as a check list: every item carries a check
// flag, clicks inside the open list toggle it instead of choosing the item,
// and the edit part shows the checked texts joined by ",".
#include "platform/vcl/ComboBox.h"

#include <QList>
#include <functional>

class QPainter;
class QRect;

namespace zentra::controls {

class TCheckComboBox : public vcl::TComboBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TCheckComboBox(vcl::TComponent* owner);
    ~TCheckComboBox() override;

    // Check-list mode: an editable drop-down whose edit part is read-only.
    bool MultiSelect() const { return m_checkCombo; }
    void SetMultiSelect(bool on);
    // The first item is the empty "all" item, left out of Caption.
    bool TopEmptyItem() const { return m_firstEmptyItem; }
    void SetTopEmptyItem(bool on) { m_firstEmptyItem = on; }
    bool AutoWidth() const { return m_autoWidth; }
    void SetAutoWidth(bool on) { m_autoWidth = on; }

    // Check-list mode: the checked texts in item order joined by ","; otherwise
    // the selected item's text. Writing checks (or selects) the items named.
    QString Caption() const;
    void SetCaption(const QString& caption);
    // Checked items counted for Caption (the first one left out with TopEmptyItem).
    int SelectedCount() const { return m_selectedCount; }

    bool ItemsChecked(int index) const;
    // Checking the empty first item gives every item the same check.
    void SetItemsChecked(int index, bool checked);
    // Sets every check; raises the change event once when any flag changed.
    void SetAllCheckBoxes(bool checked);

    // Replaces the built-in drawing of an item when set.
    std::function<void(QPainter& painter, const QRect& rect, int index)> OnDrawItem;

protected:
    // One flag per item, extended with unchecked flags or cut at the end to
    // the item count whenever consulted.
    QList<bool>& checkedFlags() const;
    // Recomputes Caption and SelectedCount and shows Caption in the edit part.
    void refreshCaption();
    bool filterEvent(QObject* watched, QEvent* event) override;
    // Called as the list opens and after it closed.
    virtual void listOpening();
    virtual void listClosed();
    // A click or the space key in the open list.
    void toggleCheck(int index);

private:
    class ListEventFilter;
    friend class ListEventFilter;
    class ItemDelegate;
    friend class ItemDelegate;

    void applyAutoWidth();

    mutable QList<bool> m_checked;
    bool m_checkCombo = false;
    bool m_firstEmptyItem = true;
    bool m_autoWidth = false;
    int m_selectedCount = 0;
    QString m_caption;
    vcl::TComboBoxStyle m_plainStyle = vcl::csDropDown;
    ListEventFilter* m_listFilter = nullptr;
};

} // namespace zentra::controls
