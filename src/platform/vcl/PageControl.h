#pragma once
// TPageControl with its TTabSheet pages. A sheet joins a page control by
// SetPageControl or by being given it as parent; PageIndex is its position
// among all pages, TabIndex among the visible tabs. OnChange and OnChanging
// follow the user's choice of tab, not the program's.
#include "platform/vcl/WinControl.h"

#include <vector>

class QTabWidget;

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);
    void SetParent(TWinControl* parent) override;
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool v);
    // Index among the visible tabs; -1 when the tab is hidden.
    int TabIndex() const;
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }
    void SetEnabled(bool enabled) override;

protected:
    void applyVisibility() override {}
    bool placedByParentLayout() const override { return false; }

private:
    friend class TPageControl;
    QString m_caption;
    bool m_tabVisible = true;
    int m_imageIndex = -1;
};

class TPageControl : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPageControl(TComponent* owner);

    int PageCount() const { return int(m_pages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // Index of the active page among the visible tabs.
    int TabIndex() const;
    void SetTabIndex(int index);
    TTabStyle Style() const { return m_style; }
    void SetStyle(TTabStyle style);
    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition position);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool v) { m_multiLine = v; }
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool v) { m_hotTrack = v; }
    bool RaggedRight() const { return m_raggedRight; }
    void SetRaggedRight(bool v) { m_raggedRight = v; }
    bool ScrollOpposite() const { return m_scrollOpposite; }
    void SetScrollOpposite(bool v) { m_scrollOpposite = v; }
    // The next visible, enabled page after (or before) the given one, wrapping.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward) const;
    void SelectNextPage(bool goForward);

    QTabWidget* TabWidget() const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    void adoptWidget(TControl* control) override;
    void removeControl(TControl* control) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    friend class TTabSheet;
    void movePage(TTabSheet* page, int index);

    std::vector<TTabSheet*> m_pages;
    TTabStyle m_style = tsTabs;
    TTabPosition m_tabPosition = tpTop;
    bool m_multiLine = false;
    bool m_hotTrack = false;
    bool m_raggedRight = false;
    bool m_scrollOpposite = false;
    bool m_programmatic = false;
};

} // namespace vcl
