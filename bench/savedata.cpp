#include "core/SaveData.hpp"
#include "core/GameContext.hpp"
#include "platform/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A runtime on a fresh folder with a full record: every key set, the families for their
// usual numbers (bikes and the 288 characters included).
struct FullRecord {
    FullRecord() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string(".");
        platform::RuntimeConfig cfg;
        cfg.documents = cfg.resources = cfg.temporary = dir;
        rt = std::make_unique<platform::Runtime>(cfg, std::make_unique<platform::VirtualClock>());
        ctx = std::make_unique<core::GameContext>();
        SaveData::init();
        int v = 1;
        for (const auto& k : SaveData::keyTable()) {
            if (!k.family) {
                if (k.freshValue.kind == SaveData::KeyValue::None) k.set(v++);
                continue;
            }
            for (int n = 1; n <= 15; ++n) k.setN(n, v++);
        }
        for (int n = 1001; n <= 1288; ++n) SaveData::setZenriHaveNo(n, 1);
        SaveData::setPlayerName("ゼンリ王のプレイヤー");
        SaveData::save();
    }
    ~FullRecord() {
        ctx.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<core::GameContext> ctx;
};

void BM_SaveFullRecord(benchmark::State& state) {
    FullRecord rec;
    int64_t k = 0;
    for (auto _ : state) {
        SaveData::setTotalGachaCount(++k);
        benchmark::DoNotOptimize(SaveData::save());
    }
    auto text = rec.rt->files().read(SaveData::CURRENT_FILE, platform::FileKind::Record);
    state.counters["bytes"] = text ? static_cast<double>(text.bytes.size()) : 0;
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
    FullRecord rec;
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::load());
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

} // namespace
