#pragma once
// TTabControl: a row of tabs (Tabs, one per line) above an area for the
// program's own controls, which stay the same whatever tab is chosen. A
// user's press on another tab asks OnChanging first, then runs OnChange.
#include "platform/vcl/WinControl.h"
#include "platform/rtl/StringList.h"

#include <memory>

class QTabBar;

namespace vcl {

class TTabControl : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTabControl(TComponent* owner);
    ~TTabControl() override;

    rtl::TStrings* Tabs() const { return m_tabs.get(); }
    int TabIndex() const;
    // -1 or a tab's index; other values leave the choice as it is.
    void SetTabIndex(int index);
    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition position);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool v) { m_multiLine = v; }

    QRect ClientRect() const override;
    QTabBar* TabBar() const { return m_bar; }

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
    void boundsChanged() override;

private:
    void rebuild();
    void placeBar();

    std::unique_ptr<rtl::TStringList> m_tabs;
    QTabBar* m_bar;
    TTabPosition m_tabPosition = tpTop;
    bool m_multiLine = false;
    bool m_programmatic = false;
};

} // namespace vcl
