#pragma once
// TStatusBar: a bar at the bottom of a form with text panels, or one simple
// text when SimplePanel is set.
#include "platform/vcl/WinControl.h"

#include <vector>

namespace vcl {

class TStatusBar;

class TStatusPanel : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TStatusPanel(TStatusBar* bar);

    QString Text() const { return m_text; }
    void SetText(const QString& text);
    int Width() const { return m_width; }
    void SetWidth(int w);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);

private:
    TStatusBar* m_bar;
    QString m_text;
    int m_width = 50;
    TAlignment m_alignment = taLeftJustify;
};

class TStatusPanels : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TStatusPanels(TStatusBar* bar);

    int Count() const { return int(m_panels.size()); }
    TStatusPanel* Items(int index) const;
    TStatusPanel* Add();
    void Delete(int index);
    void Clear();

private:
    TStatusBar* m_bar;
    std::vector<TStatusPanel*> m_panels;
};

class TStatusBar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TStatusBar(TComponent* owner);

    TStatusPanels* Panels() const { return m_panels; }
    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool v);
    QString SimpleText() const { return m_simpleText; }
    void SetSimpleText(const QString& text);

protected:
    bool acceptsFocus() const override { return false; }

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    void paint(QPainter& painter);

    TStatusPanels* m_panels;
    bool m_simplePanel = false;
    QString m_simpleText;
};

} // namespace vcl
