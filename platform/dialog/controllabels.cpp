#include "platform/dialog/controllabels.h"

#include <algorithm>

namespace {

// How far from a field its label may stand, in dialog units: a label sits up
// to a line and a half above its field (the installer's prompt over its
// directory box) or just before it on its line.
constexpr int LabelReachAbove = 12;
constexpr int LabelReachLeft = 8;

bool TakesLabel(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::SimpleComboBox || kind == ControlKind::DropDownList ||
           kind == ControlKind::HorizontalScrollBar;
}

// Whether the top edge of inner lies in outer: a drop-down list's template
// height is that of its dropped list, which may reach past its group.
// The same rectangle with its right and bottom edges, still in dialog units.
Rect Edges(const DialogRect& place)
{
    return {place.Origin.x, place.Origin.y, place.Origin.x + place.Extent.cx, place.Origin.y + place.Extent.cy};
}

bool Contains(const DialogRect& outerPlace, const DialogRect& innerPlace)
{
    const Rect outer = Edges(outerPlace);
    const Rect inner = Edges(innerPlace);
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.top < outer.bottom;
}

bool OverlapAcross(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right;
}

bool OverlapDown(const Rect& a, const Rect& b)
{
    return a.top < b.bottom && b.top < a.bottom;
}

std::string WithoutMnemonic(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    // A label ends in a colon on some dialogs; the name does not.
    while (!plain.empty() && (plain.back() == ':' || plain.back() == ' '))
        plain.pop_back();
    return plain;
}

// The distance of label from field when it stands above it or before it, or -1.
int LabelDistance(const DialogRect& labelPlace, const DialogRect& fieldPlace)
{
    const Rect label = Edges(labelPlace);
    const Rect field = Edges(fieldPlace);
    const int gapAbove = field.top - label.bottom;
    if (OverlapAcross(label, field) && gapAbove >= -1 && gapAbove <= LabelReachAbove)
        return gapAbove + 1;
    const int gapLeft = field.left - label.right;
    if (OverlapDown(label, field) && gapLeft >= -1 && gapLeft <= LabelReachLeft)
        return gapLeft + 1;
    return -1;
}

} // namespace

std::vector<ControlLabel> ControlLabels(const DialogTemplate& dialogTemplate)
{
    const auto& controls = dialogTemplate.Controls;
    std::vector<ControlLabel> labels(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = controls[i];
        ControlLabel& label = labels[i];
        long smallestGroup = -1;
        for (const ControlTemplate& group : controls) {
            if (&group == &control || group.Kind != ControlKind::GroupBox || !Contains(group.Place, control.Place))
                continue;
            const long area = static_cast<long>(group.Place.Extent.cx) * group.Place.Extent.cy;
            if (smallestGroup < 0 || area < smallestGroup) {
                smallestGroup = area;
                label.Group = WithoutMnemonic(group.Text);
            }
        }
        if (!TakesLabel(control.Kind))
            continue;
        int nearest = -1;
        for (std::size_t j = 0; j < controls.size(); ++j) {
            const ControlTemplate& text = controls[j];
            if (text.Kind != ControlKind::StaticText || WithoutMnemonic(text.Text).empty())
                continue;
            const int distance = LabelDistance(text.Place, control.Place);
            if (distance >= 0 && (nearest < 0 || distance < nearest)) {
                nearest = distance;
                label.Label = j;
            }
        }
        label.Name = label.Label != ControlLabel::NoLabel ? WithoutMnemonic(controls[label.Label].Text) : label.Group;
    }
    return labels;
}
