/*
 * Declares the container controls and a QFrame subclass whose paintEvent hands painting to a
 * std::function. TPanel keeps each appearance setting in its own field, with the defaults below.
 * Its setters, apart from the inline SetBevelKind, are defined out of line, next to private paint
 * and changed helpers. TGroupBox holds no state of its own and reaches its Qt box through
 * GroupBox(). TScrollBox keeps a separate content widget and a private updateScrollRange,
 * alongside overrides for child changes and filtered events.
 */
#pragma once
// Containers: TPanel (bevels and a caption), TGroupBox (a framed, titled
// box) and TScrollBox (scrolls when its children reach past its edges).
#include "platform/vcl/WinControl.h"

#include <QFrame>
#include <functional>

class QGroupBox;
class QScrollArea;

namespace vcl {

// A widget that leaves its painting to its control.
class PaintedWidget : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    std::function<void(QPainter&)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TPanel : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPanel(TComponent* owner);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    TVerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment a);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut b);
    TBevelKind BevelKind() const { return m_bevelKind; }
    // Only stores the kind, unlike the other setters, which are defined out of line.
    void SetBevelKind(TBevelKind k) { m_bevelKind = k; }
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int w);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    bool ParentBackground() const { return m_parentBackground; }
    void SetParentBackground(bool v);

    QRect ClientRect() const override;

protected:
    // With ParentBackground off, which is the default, the panel fills its own background; with it
    // on, fillsBackground reports that it does not.
    bool fillsBackground() const override { return !m_parentBackground; }

private:
    void paint(QPainter& painter);
    void changed();

    QString m_caption;
    bool m_showCaption = true;
    TAlignment m_alignment = taCenter;
    TVerticalAlignment m_verticalAlignment = taVerticalCenter;
    // By default the panel has a raised outer bevel of width 1, no inner bevel and no border, with
    // the caption centred both ways.
    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    TBevelKind m_bevelKind = bkNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TFormBorderStyle m_borderStyle = bsNone;
    bool m_parentBackground = false;
};

class TGroupBox : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TGroupBox(TComponent* owner);

    QString Caption() const;
    void SetCaption(const QString& caption);
    QRect ClientRect() const override;
    QGroupBox* GroupBox() const;
};

class TScrollBox : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TScrollBox(TComponent* owner);

    QWidget* ClientWidget() const override;
    QRect ClientRect() const override;
    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool v);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    QScrollArea* ScrollArea() const;

protected:
    void childChanged(TControl* child) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void updateScrollRange();

    QWidget* m_content;
    // A scroll box scrolls automatically and has a single border unless told otherwise.
    bool m_autoScroll = true;
    TFormBorderStyle m_borderStyle = bsSingle;
};

} // namespace vcl
