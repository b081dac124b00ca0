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
#include <exception>
#include <thread>
#include <utility>

#include "pendril/scene.h"

namespace pendril {

namespace {

using render::TOp;
using render::TPrintItem;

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

// Whether a polygon cannot reach the band's rows: its points, widened by
// the widest pen's reach, lie above or below them. A polygon changes
// nothing but pixels within that reach (no draw rectangle, no setting), so
// a band may leave it out; it saves the band the polygon's ear search.
bool PolygonMissesBand(const TSceneOp& Op, const TRect& Band)
{
    if (Op.Op != TOp::Polygon || Op.Points.empty()) return false;
    constexpr int64_t PenReach = 16;
    int64_t Top = INT64_MAX, Bottom = INT64_MIN;
    for (const TPoint& P : Op.Points) {
        Top = std::min<int64_t>(Top, P.Y);
        Bottom = std::max<int64_t>(Bottom, P.Y);
    }
    return Bottom + PenReach < Band.Top || Top - PenReach >= Band.Bottom;
}

// Draws Ops into Run.Band of Surface's rows on Worker. A call that sets a
// clip rectangle is narrowed to the band right after it.
void DrawBand(std::span<const TSceneOp> Ops, TPendril& Worker, TBandRun& Run, bool First)
{
    try {
        Worker.SetClipRect(Intersection(Run.Request, Run.Band));
        Worker.Canvas().SetClipRect(Run.Band);
        std::vector<std::string> Unused;
        for (const TSceneOp& Op : Ops) {
            if (Op.Op == TOp::Print) {
                Run.Prints.push_back(StateOf(Worker, static_cast<TPrintItem>(Op.Args[0]), First));
                continue;
            }
            if (PolygonMissesBand(Op, Run.Band)) continue;
            render::RunScript({&Op, 1}, Worker, Unused);  // no size operation here: cannot fail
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
    }
    {
        std::vector<std::jthread> Threads;
        Threads.reserve(Bands.size() - 1);
        for (size_t K = 1; K < Bands.size(); ++K)
            Threads.emplace_back([&, K] { DrawBand(Ops, Workers[K], Runs[K], false); });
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

// Runs the opening sizes, then Banded (or one thread, when the rest changes
// the size again or Banded gives no bands that fit).
template <class TBands>
TDrawResult DrawWith(const TScene& Scene, TPendril& Surface, TBands Banded)
{
    TDrawResult Result;
    const auto Ops = Scene.Ops();
    const size_t Open = OpeningSizes(Ops);
    Result.Error = render::RunScript(Ops.first(Open), Surface, Result.Prints);
    if (Result.Error) return Result;
    const auto Rest = Ops.subspan(Open);
    const std::vector<int32_t> Bands = Banded(Surface.Height());
    int64_t Sum = 0;
    for (int32_t B : Bands) Sum += B > 0 ? B : INT32_MIN;
    const bool Fits = Bands.size() > 1 && Sum == Surface.Height() && Surface.Width() > 0 &&
                      std::none_of(Rest.begin(), Rest.end(), [](const TSceneOp& Op) { return IsSizeOp(Op.Op); });
    if (!Fits) {
        Result.Error = render::RunScript(Rest, Surface, Result.Prints);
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

}  // namespace pendril
