// The in-view interface's tree of 500 nodes, 6 deep: one DrawList (layout, queues and the
// three passes; OpenGL under Xvfb) and roll-over tests that hit the last-drawn node, the
// first-drawn node or nothing. The floor is one walk over the same nodes asking each for
// its size, the least any traversal does; the ratios are printed at the end.
//
//   xvfb-run -a interface3d_tree_bench [benchmark flags]
#include "CG3DGlobals.h"
#include "CG3DResourceBox.h"
#include "CG3DResourceList.h"
#include "CG3DResourceRoot.h"
#include "CInsideObject.h"

#include "GlRatioBenchmarkMain.h"

#include <string>

namespace {

constexpr int kNodes = 500;
constexpr int kDepth = 6;

// Boxes that are hit where they lie.
class CHitBox : public CG3DResourceBox
{
public:
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override
    {
        if (CG3DResource::Inside(params, point))
            throw CInsideObject{this};
        return false;
    }
};

struct STree {
    CG3DGlobals globals;
    CG3DResourceList list;
    CG3DResourceRoot *root = nullptr;

    STree()
    {
        globals.mWindowWidth = 1920;
        globals.mWindowHeight = 1080;
        gGlobals = &globals;
        auto rootNode = std::make_unique<CG3DResourceRoot>();
        rootNode->InitRoot(1920, 1080);
        root = rootNode.get();
        list.mRoot = root;
        list.mNodes.push_back(std::move(rootNode));
        // Chains of kDepth boxes side by side; each box is 3 px wide, so they do not overlap.
        int made = 0;
        for (int chain = 0; made < kNodes; ++chain) {
            CG3DResource *parent = root;
            for (int level = 0; level < kDepth && made < kNodes; ++level, ++made) {
                auto box = std::make_unique<CHitBox>();
                box->mName = "B" + std::to_string(made);
                box->mRect.Set(0, 0, 3, 3);
                parent->mChildren.emplace_back(box->mName);
                CG3DResChild &child = parent->mChildren.back();
                child.mNode = box.get();
                child.mRelative.x = level == 0 ? float(chain * 20) : 3.0f;
                child.mRelative.y = level == 0 ? 100.0f : 0.0f;
                child.mStatus.Set(G3DSTAT_HITTEST);
                parent = box.get();
                list.mNodes.push_back(std::move(box));
            }
        }
        list.Adjust();
    }
};

STree &tree()
{
    static STree instance;
    return instance;
}

void BM_Floor_SizeWalk(benchmark::State &state)
{
    STree &t = tree();
    for (auto _ : state) {
        int sum = 0;
        for (const auto &node : t.list.mNodes)
            sum += node->UnscaledWidth();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Floor_SizeWalk)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State &state)
{
    STree &t = tree();
    for (auto _ : state)
        t.list.DrawList();
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

void rollover(benchmark::State &state, int x, int y)
{
    STree &t = tree();
    CVector2<int> point(x, y);
    for (auto _ : state) {
        try {
            t.root->Rollover(&point);
        } catch (const CInsideObject &inside) {
            benchmark::DoNotOptimize(inside.mNode);
        }
    }
}

// The last chain is tested first, the first chain last.
void BM_RolloverLastDrawn(benchmark::State &state)
{
    const int chains = (kNodes + kDepth - 1) / kDepth;
    rollover(state, (chains - 1) * 20 + 1, 101);
}
BENCHMARK(BM_RolloverLastDrawn)->Unit(benchmark::kMicrosecond);

void BM_RolloverFirstDrawn(benchmark::State &state)
{
    rollover(state, 1, 101);
}
BENCHMARK(BM_RolloverFirstDrawn)->Unit(benchmark::kMicrosecond);

void BM_RolloverMiss(benchmark::State &state)
{
    rollover(state, 5, 900);
}
BENCHMARK(BM_RolloverMiss)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runGlRatioBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        for (const auto &entry : reporter.times()) {
            if (entry.first != "BM_Floor_SizeWalk")
                reporter.printRatio(entry.first, "BM_Floor_SizeWalk");
        }
    });
}
