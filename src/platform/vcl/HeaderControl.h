#pragma once
// THeaderControl: a row of resizable, clickable column headings over a Qt
// header view. Sections holds the headings; a click on one runs
// OnSectionClick and a user's resize OnSectionResize, each with the section.
#include "platform/vcl/WinControl.h"

#include <vector>

class QHeaderView;
class QStandardItemModel;

namespace vcl {

class THeaderControl;
class THeaderSection;

using TSectionNotifyEvent = std::function<void(TComponent* HeaderControl, THeaderSection* Section)>;

class THeaderSection : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit THeaderSection(THeaderControl* header);

    QString Text() const { return m_text; }
    void SetText(const QString& text);
    int Width() const;
    void SetWidth(int width);
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int width);
    int MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int width);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AllowClick() const { return m_allowClick; }
    void SetAllowClick(bool v) { m_allowClick = v; }
    int Index() const;

private:
    THeaderControl* m_header;
    QString m_text;
    int m_minWidth = 0;
    int m_maxWidth = 10000;
    TAlignment m_alignment = taLeftJustify;
    bool m_allowClick = true;
};

class THeaderSections : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit THeaderSections(THeaderControl* header);

    int Count() const { return int(m_sections.size()); }
    // Raises EListError outside 0..Count-1.
    THeaderSection* Items(int index) const;
    THeaderSection* Add();
    void Delete(int index);
    void Clear();

private:
    friend class THeaderSection;
    THeaderControl* m_header;
    std::vector<THeaderSection*> m_sections;
};

class THeaderControl : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit THeaderControl(TComponent* owner);

    THeaderSections* Sections() const { return m_sections; }
    QHeaderView* View() const;

    TSectionNotifyEvent OnSectionClick;
    TSectionNotifyEvent OnSectionResize;

protected:
    bool acceptsFocus() const override { return false; }

private:
    friend class THeaderSection;
    friend class THeaderSections;
    // Rebuilds the view's columns from the sections.
    void showSections();

    QStandardItemModel* m_model;
    THeaderSections* m_sections;
    bool m_showing = false;
};

} // namespace vcl
