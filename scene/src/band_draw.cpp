// SPDX-License-Identifier: MIT
// Drawing a scene in bands of rows, one thread a band. Every thread draws
// every operation, in order, through a surface of its own on the caller's
// rows whose clip rectangle (and its canvas's) is its band: a pixel depends
// only on the calls, never on the clip, so each band holds exactly the
// pixels of a drawing on one thread, and no two threads write one pixel.
//
// What a band changes besides pixels is the clip rectangle and the draw
// rectangle, both clipped to the band's rows. The bands share the columns
// and split the rows, so the whole surface's rectangle is a band's with the
// top of the first band that has rows left and the bottom of the last.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>
#include <utility>

#include "pendril/scene.h"

namespace pendril {

namespace {

using render::TOp;
using render::TPrintItem;

// Threads joined when it goes out of scope, also when starting one throws
// (std::jthread would do, but not every standard library the project is
// built with has it).
struct TJoinedThreads {
    std::vector<std::thread> Running;
    ~TJoinedThreads()
    {
        for (std::thread& T : Running) T.join();
    }
};

bool IsSizeOp(TOp Op) { return Op == TOp::Size || Op == TOp::Width || Op == TOp::Height; }

bool IsEmpty(const TRect& R) { return R.Left >= R.Right || R.Top >= R.Bottom; }

TRect Intersection(TRect R, const TRect& Clip)
{
    ClipToRect(R, Clip);
    return R;
}

// What one band saw at a print operation, and at the end.
struct TBandState {
    TPrintItem Item = TPrintItem::Size;
    TRect Clip;
    TRect DrawRect;
    std::string Line;  // the print line, for items that do not depend on the band
};

struct TBandRun {
    TRect Band;                  // all columns, the band's rows
    TRect Request;               // the clip the calls asked for
    std::vector<TBandState> Prints;
    TBandState End;
    std::exception_ptr Failure;
};

TBandState StateOf(const TPendril& S, std::optional<TPrintItem> Item, bool WantLine)
{
    TBandState State{Item.value_or(TPrintItem::Size), S.PlaneClipRect(), S.DrawRect(), {}};
    if (Item && WantLine && *Item != TPrintItem::Clip && *Item != TPrintItem::DrawRect)
        State.Line = render::PrintLine(S, *Item);
    return State;
}

// Whether a polygon cannot reach the band's rows. A polygon changes nothing
// but pixels (no draw rectangle, no setting), so a band may leave it out,
// which saves the band the polygon's ear search. Its fill keeps to the rows
// of its vertices; its outline walks each side in single precision, where a
// row drifts from the exact side by at most half a unit in the last place of
// the position per step, plus the increment's rounding, plus the pixel
// rounding: so the reach is the widest pen's, 16 rows, and that drift over
// the longest side, for the largest magnitude a position takes. Far from the
// origin (beyond 2^24, where the unit walks in steps coarser than a pixel)
// the reach is large and the polygon is simply drawn.
bool PolygonMissesBand(const TSceneOp& Op, const TRect& Band)
{
    if (Op.Op != TOp::Polygon || Op.Points.empty()) return false;
    int64_t Top = INT64_MAX, Bottom = INT64_MIN, Left = INT64_MAX, Right = INT64_MIN, Magnitude = 0;
    for (const TPoint& P : Op.Points) {
        Top = std::min<int64_t>(Top, P.Y);
        Bottom = std::max<int64_t>(Bottom, P.Y);
        Left = std::min<int64_t>(Left, P.X);
        Right = std::max<int64_t>(Right, P.X);
        Magnitude = std::max({Magnitude, std::abs(int64_t(P.X)), std::abs(int64_t(P.Y))});
    }
    const int64_t Steps = std::max(Right - Left, Bottom - Top);  // of the longest side, at most
    const int64_t Largest = Magnitude + Steps + 1;
    if (Largest >= (int64_t{1} << 24)) return false;
    // Half a unit in the last place at Largest, and the increment's rounding.
    const double HalfUlp = std::ldexp(1.0, int(std::bit_width(uint64_t(Largest))) - 25);
    const int64_t Reach = 18 + int64_t(std::ceil(double(Steps) * (HalfUlp + std::ldexp(1.0, -24))));
    return Bottom + Reach < Band.Top || Top - Reach >= Band.Bottom;
}

// Draws Ops into Run.Band of Surface's rows on Worker. A call that sets a
// clip rectangle is narrowed to the band right after it.
void DrawBand(std::span<const TSceneOp> Ops, TPendril& Worker, TBandRun& Run, bool First)
{
    try {
        Worker.SetClipRect(Intersection(Run.Request, Run.Band));
        Worker.Canvas().SetClipRect(Run.Band);
        std::vector<std::string> Unused;
        render::TRunSettings Settings;  // the text style, from one operation to the next
        for (const TSceneOp& Op : Ops) {
            if (Op.Op == TOp::Print) {
                const auto Item = static_cast<TPrintItem>(Op.Args[0]);
                const bool TextBox = Item == TPrintItem::TextBox;
                Run.Prints.push_back(StateOf(Worker, Item, First && !TextBox));
                if (TextBox && First) {
                    // Measured apart from the surface's pixels, so one band's line serves.
                    std::vector<std::string> Line;
                    render::RunScript({&Op, 1}, Worker, Line, Settings);
                    Run.Prints.back().Line = std::move(Line.front());
                }
                continue;
            }
            if (PolygonMissesBand(Op, Run.Band)) continue;
            render::RunScript({&Op, 1}, Worker, Unused, Settings);  // no size operation here: cannot fail
            if (Worker.ClipRequest() != Intersection(Run.Request, Run.Band)) {
                Run.Request = Worker.ClipRequest();
                Worker.SetClipRect(Intersection(Run.Request, Run.Band));
            }
        }
        Run.End = StateOf(Worker, std::nullopt, false);
    } catch (...) {
        Run.Failure = std::current_exception();
    }
}

// The whole surface's rectangle from the bands' (Pick chooses clip or draw
// rectangle), from the bands whose clip rectangle has rows.
template <class TPick>
TRect Merge(const std::vector<TBandRun>& Runs, TPick Pick)
{
    std::optional<TRect> M;
    for (const TBandRun& Run : Runs) {
        const auto [Clip, R] = Pick(Run);
        if (IsEmpty(Clip)) continue;
        if (!M) {
            M = R;
        } else {
            M->Top = std::min(M->Top, R.Top);
            M->Bottom = std::max(M->Bottom, R.Bottom);
        }
    }
    return M ? *M : Pick(Runs.front()).second;
}

void DrawBands(std::span<const TSceneOp> Ops, TPendril& Surface, std::span<const int32_t> Bands,
               TDrawResult& Result)
{
    const TPixelView Rows = Surface.Pixels();
    std::vector<TBandRun> Runs(Bands.size());
    std::vector<TPendril> Workers;
    Workers.reserve(Bands.size());
    // In plane rows; the first band reaches up and the last down without
    // end, so that together they hold the whole plane's clip rectangle.
    int32_t Top = Surface.Origin().Y;
    for (size_t K = 0; K < Bands.size(); ++K) {
        Runs[K].Band = {INT32_MIN, K == 0 ? INT32_MIN : Top, INT32_MAX,
                        K + 1 == Bands.size() ? INT32_MAX : Top + Bands[K]};
        Runs[K].Request = Surface.ClipRequest();
        Top += Bands[K];
        Workers.emplace_back(Rows.Data(), Rows.Width, Rows.Height, Rows.StrideBytes);
        Workers.back().CopySettings(Surface);
        Workers.back().ResetChangedRect();  // what the bands draw is added back below
    }
    {
        TJoinedThreads Threads;
        Threads.Running.reserve(Bands.size() - 1);
        for (size_t K = 1; K < Bands.size(); ++K)
            Threads.Running.emplace_back([&, K] { DrawBand(Ops, Workers[K], Runs[K], false); });
        DrawBand(Ops, Workers[0], Runs[0], true);
    }  // joined
    for (const TBandRun& Run : Runs)
        if (Run.Failure) std::rethrow_exception(Run.Failure);

    for (size_t P = 0; P < Runs[0].Prints.size(); ++P) {
        const TPrintItem Item = Runs[0].Prints[P].Item;
        if (Item == TPrintItem::Clip || Item == TPrintItem::DrawRect) {
            const TRect R = Merge(Runs, [&](const TBandRun& Run) {
                const TBandState& S = Run.Prints[P];
                return std::pair{S.Clip, Item == TPrintItem::Clip ? S.Clip : S.DrawRect};
            });
            Result.Prints.push_back(render::PrintRectLine(Item, R));
        } else {
            Result.Prints.push_back(std::move(Runs[0].Prints[P].Line));
        }
    }
    // The surface ends as one thread would have left it.
    // Each band starts empty and resets its own part, so after a reset the
    // bands' rectangles are all there is.
    if (std::any_of(Ops.begin(), Ops.end(), [](const TSceneOp& Op) { return Op.Op == TOp::ResetChangedRect; }))
        Surface.ResetChangedRect();
    for (const TPendril& Worker : Workers) Surface.AddChangedRect(Worker.ChangedRect());
    Surface.CopySettings(Workers[0]);
    Surface.SetClipRect(Runs[0].Request);
    Surface.RestoreDrawRect(Merge(Runs, [](const TBandRun& Run) { return std::pair{Run.End.Clip, Run.End.DrawRect}; }));
    Surface.Canvas().Brush = Workers[0].Canvas().Brush;
    Surface.Canvas().Pen = Workers[0].Canvas().Pen;
    Surface.Canvas().MoveTo(Workers[0].Canvas().PenPos().X, Workers[0].Canvas().PenPos().Y);
}

// Heights of Count bands over Height rows, the first ones a row taller.
std::vector<int32_t> EvenBands(int32_t Height, unsigned Count)
{
    std::vector<int32_t> Bands(Count, Height / int32_t(Count));
    for (int32_t K = 0; K < Height % int32_t(Count); ++K) ++Bands[size_t(K)];
    return Bands;
}

size_t OpeningSizes(std::span<const TSceneOp> Ops)
{
    size_t N = 0;
    while (N < Ops.size() && IsSizeOp(Ops[N].Op)) ++N;
    return N;
}

// The plane of a window: the size operations change it, and the window's
// pixels that leave it become 0, as a whole surface drops them and gives new
// pixels 0. A fixed plane ignores the size operations.
struct TPlane {
    bool Fixed = false;
    int32_t Width = 10, Height = 10;  // a new surface's

    void Apply(const TSceneOp& Op, TPendril& Window)
    {
        if (Fixed) return;
        const auto Side = [](int32_t V) { return std::max(V, 0); };
        if (Op.Op != TOp::Height) Resize(Window, Side(Op.Args[0]), Height);
        if (Op.Op == TOp::Height) Resize(Window, Width, Side(Op.Args[0]));
        if (Op.Op == TOp::Size) Resize(Window, Width, Side(Op.Args[1]));
    }

    void Resize(TPendril& Window, int32_t W, int32_t H)
    {
        Width = W;
        Height = H;
        Window.SetWindow(Window.Origin().X, Window.Origin().Y, W, H);
        ZeroOutside(Window);
    }

    void ZeroOutside(TPendril& Window) const
    {
        const TPoint O = Window.Origin();
        for (int32_t Y = 0; Y < Window.Height(); ++Y) {
            const auto Row = Window.Row(Y);
            const int64_t Inside = int64_t(O.Y) + Y < Height ? std::clamp<int64_t>(int64_t(Width) - O.X, 0, Window.Width()) : 0;
            std::fill(Row.begin() + Inside, Row.end(), 0u);
        }
    }
};

// Ops in order on Surface; a window's plane takes the size operations.
std::optional<render::TScriptError> RunOps(std::span<const TSceneOp> Ops, TPendril& Surface,
                                           std::vector<std::string>& Prints, TPlane* Plane)
{
    if (!Plane) return render::RunScript(Ops, Surface, Prints);
    render::TRunSettings Settings;  // kept across the size operations
    while (!Ops.empty()) {
        size_t N = 0;
        while (N < Ops.size() && !IsSizeOp(Ops[N].Op)) ++N;
        render::RunScript(Ops.first(N), Surface, Prints, Settings);  // no size operation: cannot fail
        if (N < Ops.size()) Plane->Apply(Ops[N++], Surface);
        Ops = Ops.subspan(N);
    }
    return std::nullopt;
}

// Runs the opening sizes, then Banded (or one thread, when the rest changes
// the size again or Banded gives no bands that fit).
template <class TBands>
TDrawResult DrawWith(const TScene& Scene, TPendril& Surface, TBands Banded, TPlane* Plane = nullptr)
{
    TDrawResult Result;
    const auto Ops = Scene.Ops();
    const size_t Open = OpeningSizes(Ops);
    Result.Error = RunOps(Ops.first(Open), Surface, Result.Prints, Plane);
    if (Result.Error) return Result;
    const auto Rest = Ops.subspan(Open);
    const std::vector<int32_t> Bands = Banded(Surface.Height());
    int64_t Sum = 0;
    for (int32_t B : Bands) Sum += B > 0 ? B : INT32_MIN;
    // A script that prints the changed rectangle sees one surface's. A clip
    // command stays on one thread too: a draw rectangle set under one clip
    // and printed under another cannot be put together from the bands'.
    const auto OneThreadOnly = [](const TSceneOp& Op) {
        return IsSizeOp(Op.Op) || Op.Op == TOp::Clip ||
               (Op.Op == TOp::Print && Op.Args[0] == int32_t(TPrintItem::ChangedRect));
    };
    const bool Fits = Bands.size() > 1 && Sum == Surface.Height() && Surface.Width() > 0 &&
                      std::none_of(Rest.begin(), Rest.end(), OneThreadOnly);
    if (!Fits) {
        Result.Error = RunOps(Rest, Surface, Result.Prints, Plane);
        return Result;
    }
    DrawBands(Rest, Surface, Bands, Result);
    return Result;
}

}  // namespace

unsigned BandThreads(const TScene& Scene, int32_t Width, int32_t Height, unsigned Threads)
{
    // Asked once: the library reads it from the system on every call.
    static const unsigned Cores = std::max(1u, std::thread::hardware_concurrency());
    if (Threads == 0) Threads = Cores;
    if (Width <= 0 || Height <= 0) return 1;
    const int64_t Work = int64_t(Scene.OpCount()) * Height;
    const int64_t Most = std::min<int64_t>({Threads, Height / MinBandRows, Work / MinBandedWork});
    return unsigned(std::max<int64_t>(Most, 1));
}

TDrawResult Draw(const TScene& Scene, TPendril& Surface, unsigned Threads)
{
    return DrawWith(Scene, Surface, [&](int32_t Height) {
        return EvenBands(Height, BandThreads(Scene, Surface.Width(), Height, Threads));
    });
}

TDrawResult DrawInBands(const TScene& Scene, TPendril& Surface, std::span<const int32_t> Bands)
{
    return DrawWith(Scene, Surface, [&](int32_t) { return std::vector<int32_t>(Bands.begin(), Bands.end()); });
}

TDrawResult DrawWindow(const TScene& Scene, TPendril& Window, const TRect& Area, unsigned Threads,
                       std::optional<TPoint> PlaneSize)
{
    TPlane Plane;
    if (PlaneSize) Plane = {true, std::max(PlaneSize->X, 0), std::max(PlaneSize->Y, 0)};
    Window.SetWidth(std::max(Area.Right - Area.Left, 0));
    Window.SetHeight(std::max(Area.Bottom - Area.Top, 0));
    for (int32_t Y = 0; Y < Window.Height(); ++Y) {
        const auto Row = Window.Row(Y);
        std::fill(Row.begin(), Row.end(), 0u);
    }
    Window.SetWindow(Area.Left, Area.Top, Plane.Width, Plane.Height);
    return DrawWith(
        Scene, Window,
        [&](int32_t Height) { return EvenBands(Height, BandThreads(Scene, Window.Width(), Height, Threads)); },
        &Plane);
}

}  // namespace pendril
