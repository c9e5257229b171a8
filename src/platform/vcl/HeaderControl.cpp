#include "platform/vcl/HeaderControl.h"

#include "platform/vcl/ClassBuilder.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <algorithm>
#include <stdexcept>

namespace vcl {

template <>
struct EventAdapter<TSectionNotifyEvent> {
    static constexpr const char* typeName = "TSectionNotifyEvent";
    static constexpr const char* parameters = "HeaderControl: THeaderControl; Section: THeaderSection";
    static TSectionNotifyEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, THeaderSection* section) {
            QVariantList args{QVariant::fromValue(static_cast<TPersistent*>(section))};
            h(sender, args);
        };
    }
};

const ClassInfo& THeaderSection::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<THeaderSection>("THeaderSection", &TPersistent::staticClassInfo())
            .enumeration("Alignment", "TAlignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment)
            .property("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick)
            .readOnly("Index", &THeaderSection::Index)
            .property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth)
            .property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth)
            .property("Text", &THeaderSection::Text, &THeaderSection::SetText)
            .property("Width", &THeaderSection::Width, &THeaderSection::SetWidth)
            .build();
    return info;
}

THeaderSection::THeaderSection(THeaderControl* header) : TPersistent(header), m_header(header) {}

int THeaderSection::Index() const
{
    const auto& all = m_header->m_sections->m_sections;
    return int(std::find(all.begin(), all.end(), this) - all.begin());
}

void THeaderSection::SetText(const QString& text)
{
    m_text = text;
    m_header->showSections();
}

int THeaderSection::Width() const
{
    return m_header->View()->sectionSize(Index());
}

// A width stays within MinWidth and MaxWidth, as a user's drag does; only
// a user's drag runs OnSectionResize.
void THeaderSection::SetWidth(int width)
{
    const bool wasShowing = m_header->m_showing;
    m_header->m_showing = true;
    m_header->View()->resizeSection(Index(), std::clamp(width, m_minWidth, std::max(m_minWidth, m_maxWidth)));
    m_header->m_showing = wasShowing;
}

void THeaderSection::SetMinWidth(int width)
{
    m_minWidth = std::max(0, width);
    SetWidth(Width());
}

void THeaderSection::SetMaxWidth(int width)
{
    m_maxWidth = std::max(0, width);
    SetWidth(Width());
}

void THeaderSection::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    m_header->showSections();
}

const ClassInfo& THeaderSections::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<THeaderSections>("THeaderSections", &TPersistent::staticClassInfo())
            .readOnly("Count", &THeaderSections::Count)
            .method("Add", "function Add: THeaderSection",
                    [](THeaderSections& s, QVariantList&) {
                        return QVariant::fromValue(static_cast<TPersistent*>(s.Add()));
                    })
            .method("Items", "function Items(Index: Integer): THeaderSection",
                    [](THeaderSections& s, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(s.Items(a.value(0).toInt())));
                    })
            .method("Delete", "procedure Delete(Index: Integer)",
                    [](THeaderSections& s, QVariantList& a) { s.Delete(a.value(0).toInt()); return QVariant(); })
            .method("Clear", "procedure Clear", [](THeaderSections& s, QVariantList&) { s.Clear(); return QVariant(); })
            .build();
    return info;
}

THeaderSections::THeaderSections(THeaderControl* header) : TPersistent(header), m_header(header) {}

THeaderSection* THeaderSections::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_sections[size_t(index)];
}

THeaderSection* THeaderSections::Add()
{
    auto* section = new THeaderSection(m_header);
    m_sections.push_back(section);
    m_header->showSections();
    section->SetWidth(50);
    return section;
}

void THeaderSections::Delete(int index)
{
    THeaderSection* section = Items(index);
    m_sections.erase(m_sections.begin() + index);
    m_header->m_model->removeColumn(index);
    delete section;
}

void THeaderSections::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

const ClassInfo& THeaderControl::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<THeaderControl>("THeaderControl", &TWinControl::staticClassInfo())
            .object("Sections", "THeaderSections", &THeaderControl::Sections)
            .event("OnSectionClick", &THeaderControl::OnSectionClick)
            .event("OnSectionResize", &THeaderControl::OnSectionResize)
            .creatable()
            .build();
    return info;
}

THeaderControl::THeaderControl(TComponent* owner)
    : TWinControl(owner, new QHeaderView(Qt::Horizontal)), m_model(new QStandardItemModel(this)),
      m_sections(new THeaderSections(this))
{
    QHeaderView* view = View();
    view->setModel(m_model);
    view->setSectionsClickable(true);
    view->setStretchLastSection(false);
    view->setSectionResizeMode(QHeaderView::Interactive);
    view->setMinimumSectionSize(0);
    QObject::connect(view, &QHeaderView::sectionClicked, this, [this](int index) {
        if (index < 0 || index >= m_sections->Count())
            return;
        THeaderSection* section = m_sections->Items(index);
        if (section->AllowClick() && OnSectionClick)
            OnSectionClick(this, section);
    });
    QObject::connect(view, &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (m_showing || index < 0 || index >= m_sections->Count())
            return;
        THeaderSection* section = m_sections->Items(index);
        const int allowed = std::clamp(size, section->MinWidth(), std::max(section->MinWidth(), section->MaxWidth()));
        if (allowed != size)
            section->SetWidth(allowed);
        if (OnSectionResize)
            OnSectionResize(this, section);
    });
    SetBounds(0, 0, 200, 17);
    SetAlign(alTop);
}

QHeaderView* THeaderControl::View() const
{
    return static_cast<QHeaderView*>(Widget());
}

void THeaderControl::showSections()
{
    m_showing = true;
    if (m_model->columnCount() != m_sections->Count())
        m_model->setColumnCount(m_sections->Count());
    for (int i = 0; i < m_sections->Count(); ++i) {
        const THeaderSection* section = m_sections->Items(i);
        const Qt::Alignment a = section->Alignment() == taRightJustify ? Qt::AlignRight
                                : section->Alignment() == taCenter     ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
        m_model->setHeaderData(i, Qt::Horizontal, section->Text(), Qt::DisplayRole);
        m_model->setHeaderData(i, Qt::Horizontal, int(a | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    m_showing = false;
}

} // namespace vcl
