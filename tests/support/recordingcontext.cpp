/*
 * Records drawing for tests instead of showing it: drawing calls and state changes are appended to
 * Log, each entry with its points and a copy of the state selected at that moment. The Draw
 * methods take device coordinates, and Record derives the logical ones. Calls picks entries of one
 * kind, and Dump turns the whole log into text, a line for each entry. Text is measured with a
 * font realised at the recorded resolution, which is made when first needed and dropped when the
 * font or the resolution changes.
 */
#include "tests/support/recordingcontext.h"

#include "platform/gdi/realisedfont.h"

#include <sstream>

// Starts as a screen of 640 by 480 with 24 bits a pixel and 96 pixels to the inch; SetDeviceCaps
// can replace these values or add others.
RecordingContext::RecordingContext()
    : Caps{{HORZRES, 640}, {VERTRES, 480}, {BITSPIXEL, 24}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}}
{
}

RecordingContext::~RecordingContext() = default;

Rect RecordingContext::Call::LogicalRect() const
{
    // Rectangle, FillRect and BitBlt store the left top corner first and the right bottom second.
    // A call with fewer than two points, such as TextOut, gives a default Rect.
    if (Points.size() < 2)
        return {};
    return {Points[0].x, Points[0].y, Points[1].x, Points[1].y};
}

Rect RecordingContext::Call::DeviceRect() const
{
    if (DevicePoints.size() < 2)
        return {};
    return {DevicePoints[0].x, DevicePoints[0].y, DevicePoints[1].x, DevicePoints[1].y};
}

std::vector<RecordingContext::Call> RecordingContext::Calls(Kind kind) const
{
    // The entries are copied in the order they were logged, so the result stays valid while Log
    // grows.
    std::vector<Call> result;
    for (const Call& call : Log) {
        if (call.What == kind)
            result.push_back(call);
    }
    return result;
}

const char* RecordingContext::NameOf(Kind kind)
{
    switch (kind) {
    case Kind::SelectPen: return "SelectPen";
    case Kind::SelectBrush: return "SelectBrush";
    case Kind::SelectFont: return "SelectFont";
    case Kind::SetTextAlign: return "SetTextAlign";
    case Kind::SetTextColor: return "SetTextColor";
    case Kind::SetBkColor: return "SetBkColor";
    case Kind::SetBkMode: return "SetBkMode";
    case Kind::SetViewportOrg: return "SetViewportOrg";
    case Kind::MoveTo: return "MoveTo";
    case Kind::LineTo: return "LineTo";
    case Kind::Polyline: return "Polyline";
    case Kind::Rectangle: return "Rectangle";
    case Kind::FillRect: return "FillRect";
    case Kind::TextOut: return "TextOut";
    case Kind::BitBlt: return "BitBlt";
    }
    return "?";
}

std::string RecordingContext::Describe(const Call& call)
{
    std::ostringstream out;
    out << NameOf(call.What);
    auto colour = [&out](COLORREF value) {
        // A COLORREF has red in its lowest byte, so the bytes are put in the order red, green,
        // blue. There is no padding: red 0, green 128, blue 255 prints as #80ff. The stream goes
        // back to decimal for the coordinates that follow.
        out << "#" << std::hex << static_cast<unsigned>(GetRValue(value)) * 0x10000 + GetGValue(value) * 0x100 + GetBValue(value) << std::dec;
    };
    switch (call.What) {
    case Kind::SelectPen:
        out << " style " << static_cast<int>(call.SelectedPen.Style) << " width " << call.SelectedPen.Width << " ";
        colour(call.SelectedPen.Colour);
        break;
    case Kind::SelectBrush:
        out << (call.SelectedBrush.Style == BrushStyle::Hollow ? " hollow" : " solid ");
        if (call.SelectedBrush.Style != BrushStyle::Hollow)
            colour(call.SelectedBrush.Colour);
        break;
    case Kind::SelectFont:
        if (call.SelectedFont.IsSystemFont) {
            out << " system";
        } else {
            const LogFont& d = call.SelectedFont.Description;
            out << " height " << d.Height << " width " << d.Width << " weight " << d.Weight << " family " << static_cast<int>(d.PitchAndFamily) << " face '" << d.FaceName << "'";
        }
        break;
    case Kind::SetTextAlign: out << " " << call.Align; break;
    case Kind::SetTextColor: out << " "; colour(call.TextColour); break;
    case Kind::SetBkColor: out << " "; colour(call.BackgroundColour); break;
    case Kind::SetBkMode: out << (call.BackgroundMode == TRANSPARENT ? " transparent" : " opaque"); break;
    case Kind::FillRect:
        out << (call.FillBrush.Style == BrushStyle::Hollow ? " hollow" : " ");
        if (call.FillBrush.Style != BrushStyle::Hollow)
            colour(call.FillBrush.Colour);
        break;
    default:
        break;
    }
    for (std::size_t i = 0; i < call.Points.size(); ++i) {
        out << " (" << call.Points[i].x << "," << call.Points[i].y << ")";
        // The device point is added only where it differs: logical (5,5) with the viewport origin
        // at (10,20) prints as (5,5)@(15,25).
        if (i < call.DevicePoints.size() && call.DevicePoints[i] != call.Points[i])
            out << "@(" << call.DevicePoints[i].x << "," << call.DevicePoints[i].y << ")";
    }
    if (call.What == Kind::TextOut)
        out << " '" << call.Text << "'";
    if (call.What == Kind::BitBlt)
        out << " from (" << call.Source.x << "," << call.Source.y << ")";
    return out.str();
}

std::string RecordingContext::Dump() const
{
    std::string result;
    for (const Call& call : Log)
        result += Describe(call) + "\n";
    return result;
}

void RecordingContext::SetDeviceCaps(int index, int value)
{
    Caps[index] = value;
    // The font was realised for the old resolution, so its measurements no longer hold.
    if (index == LOGPIXELSX || index == LOGPIXELSY)
        SelectedRealisation.reset();
}

int RecordingContext::GetDeviceCaps(int index)
{
    // find, unlike the index operator, adds no entry for an index that was never set; such an
    // index answers 0.
    auto found = Caps.find(index);
    return found == Caps.end() ? 0 : found->second;
}

const RealisedFont& RecordingContext::Realised()
{
    // Realising is put off until something is measured, then kept for later measurements. The
    // returned reference holds only until the font or the resolution changes.
    if (!SelectedRealisation)
        SelectedRealisation = RealiseFont(CurrentFont(), GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY));
    return *SelectedRealisation;
}

TextMetrics RecordingContext::GetTextMetrics()
{
    return Realised().Metrics;
}

Size RecordingContext::GetTextExtent(std::string_view text)
{
    return Realised().TextExtent(text);
}

RecordingContext::Call RecordingContext::Record(Kind kind, std::vector<Point> devicePoints)
{
    Call call;
    call.What = kind;
    // The logical points are worked out now, with the mapping in force at the call, so a later
    // move of the origin does not alter the entry. The loop reads devicePoints and therefore comes
    // before the move.
    for (const Point& point : devicePoints)
        call.Points.push_back(DPtoLP(point));
    call.DevicePoints = std::move(devicePoints);
    call.SelectedPen = CurrentPen();
    call.SelectedBrush = CurrentBrush();
    call.SelectedFont = CurrentFont();
    call.Align = TextAlign();
    call.TextColour = TextColour();
    call.BackgroundColour = BackgroundColour();
    call.BackgroundMode = BackgroundMode();
    call.Origin = GetViewportOrg();
    return call;
}

void RecordingContext::DrawLine(Point from, Point to)
{
    Log.push_back(Record(Kind::LineTo, {from, to}));
}

void RecordingContext::DrawPolyline(std::span<const Point> points)
{
    // The points are copied because a span does not own them and the entry outlives the call.
    Log.push_back(Record(Kind::Polyline, std::vector<Point>(points.begin(), points.end())));
}

void RecordingContext::DrawRectangle(const Rect& rect)
{
    Log.push_back(Record(Kind::Rectangle, {{rect.left, rect.top}, {rect.right, rect.bottom}}));
}

void RecordingContext::DrawFill(const Rect& rect, const Brush& brush)
{
    Call call = Record(Kind::FillRect, {{rect.left, rect.top}, {rect.right, rect.bottom}});
    // The brush passed in is kept apart from SelectedBrush, which Record has filled with the
    // context's current brush.
    call.FillBrush = brush;
    Log.push_back(std::move(call));
}

void RecordingContext::DrawText(Point at, std::string_view text)
{
    Call call = Record(Kind::TextOut, {at});
    call.Text = std::string(text);
    Log.push_back(std::move(call));
}

// Only the target and the source point are logged; which bitmap was drawn cannot be told from the
// entry.
void RecordingContext::DrawBitmap(const Rect& target, const Bitmap&, Point source)
{
    Call call = Record(Kind::BitBlt, {{target.left, target.top}, {target.right, target.bottom}});
    call.Source = source;
    Log.push_back(std::move(call));
}

void RecordingContext::FontChanged()
{
    // The next measurement realises the new font; the log entry for the selection is made in
    // StateChanged.
    SelectedRealisation.reset();
}

void RecordingContext::StateChanged(StateChange what)
{
    // Record reads the state as it is now, so an entry shows the new value only if the value was
    // set before this call.
    switch (what) {
    case StateChange::Pen: Log.push_back(Record(Kind::SelectPen, {})); break;
    case StateChange::Brush: Log.push_back(Record(Kind::SelectBrush, {})); break;
    case StateChange::Font: Log.push_back(Record(Kind::SelectFont, {})); break;
    case StateChange::TextAlign: Log.push_back(Record(Kind::SetTextAlign, {})); break;
    case StateChange::TextColour: Log.push_back(Record(Kind::SetTextColor, {})); break;
    case StateChange::BackgroundColour: Log.push_back(Record(Kind::SetBkColor, {})); break;
    case StateChange::BackgroundMode: Log.push_back(Record(Kind::SetBkMode, {})); break;
    case StateChange::ViewportOrg: {
        Call call = Record(Kind::SetViewportOrg, {});
        // Both lists get the origin as it stands, without a conversion that would measure it from
        // itself. As they are equal, Describe prints the point once.
        call.Points = {GetViewportOrg()};
        call.DevicePoints = {GetViewportOrg()};
        Log.push_back(std::move(call));
        break;
    }
    case StateChange::Position: {
        Point position = CurrentPosition();
        Point origin = GetViewportOrg();
        // The position is logical but Record expects device points, so the origin is added here
        // and taken off again by DPtoLP: position (5,5) with origin (10,20) is passed as (15,25).
        Log.push_back(Record(Kind::MoveTo, {{position.x + origin.x, position.y + origin.y}}));
        break;
    }
    }
}
