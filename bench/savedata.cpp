#include "core/SaveData.hpp"
#include "core/GameContext.hpp"
#include "platform/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A save beside the bare sequence of its writes, fsyncs, rename and mirror commit, taken in
// turns so that both see the same disk; `vs_bare` is the ratio of their medians.
void BM_SaveVsBareSequence(benchmark::State& state) {
    FullRecord rec;
    auto& f = rec.rt->files();
    std::vector<double> saves, bare;
    int64_t k = 0;
    auto time = [](auto&& fn) {
        auto t0 = std::chrono::steady_clock::now();
        fn();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    auto saveOnce = [&] {
        SaveData::setTotalGachaCount(++k);
        saves.push_back(time([] { benchmark::DoNotOptimize(SaveData::save()); }));
    };
    auto bareOnce = [&] {
        auto text = f.read(SaveData::CURRENT_FILE, platform::FileKind::Record).bytes;
        // A text the mirror does not hold yet, or SQLite would find nothing to commit.
        if (auto at = text.find_first_of("0123456789"); at != std::string::npos)
            text[at] = static_cast<char>('0' + (text[at] - '0' + 1) % 10);
        bare.push_back(time([&] {
            f.writeFlushed(SaveData::TEMP_FILE, text);
            f.writeDurable(SaveData::BACKUP_FILE, text);
            f.rename(SaveData::TEMP_FILE, SaveData::CURRENT_FILE);
            f.flushFolder();
            SaveData::saveDataSql(text);
        }));
    };
    // Each goes first every other time: the disk's journal makes the second of two cheaper.
    bool saveFirst = true;
    for (auto _ : state) {
        if (saveFirst) saveOnce(), bareOnce();
        else bareOnce(), saveOnce();
        saveFirst = !saveFirst;
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["save_us"] = median(saves);
    state.counters["bare_us"] = median(bare);
    state.counters["vs_bare"] = median(saves) / median(bare);
}
BENCHMARK(BM_SaveVsBareSequence)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
    FullRecord rec;
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::load());
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

} // namespace
