// The font conversion's re-encoding of one text style in a drawing of 200,000 texts and 5,000
// block definitions (target: under 2 s, each definition visited once): 195,000 TEXTs and MTEXTs
// in model space and one TEXT in each definition, every definition inserted twice and half of
// them nested in another; the style goes from KS완성형 to 상용조합형 and back in turns (1.26 s
// measured under a load of 22 on 8 cores).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/module_bench_host.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "text/hangul_code.h"
#include "text/textconv.h"

namespace {

constexpr int kTexts = 200000;
constexpr int kBlocks = 5000;
const char kStyle[] = "HG";

host::db::ObjectId appendTo(host::db::Database& db, std::unique_ptr<host::db::Entity> e,
                            host::db::ObjectId block = {}) {
  e->setDatabaseDefaults(db);
  host::db::ObjectId id;
  db.appendEntity(std::move(e), id, block);
  return id;
}

std::unique_ptr<host::db::Text> roomText(host::db::Database& db, const host::geom::Point3d& at,
                                         int i) {
  auto t = std::make_unique<host::db::Text>(at, "거실 " + std::to_string(i), 250);
  t->setTextStyle(db.findRecord(host::db::Database::kTextStyleTable, kStyle));
  return t;
}

bench::ModuleBenchHost& textPlan() {
  return bench::keptHost("textconv", [] {
    auto plan = std::make_unique<bench::ModuleBenchHost>("QvTextConv", 0);
    host::db::Database& db = plan->db();
    auto style = std::make_unique<host::db::TextStyleTableRecord>();
    style->setName(kStyle);
    style->setFileName("romans.shx");
    style->setBigFontFileName("whgtxt.shx");
    const host::db::ObjectId styleId =
        host::db::addRecordTo(db, db.textStyleTableId(), std::move(style));
    for (int i = 0; i < kTexts - kBlocks; ++i) {
      const host::geom::Point3d at{double(i % 400) * 2000, double(i / 400) * 1000, 0};
      if (i % 10 == 0) {
        auto m = std::make_unique<host::db::MText>(
            at, "{\\F굴림|b0;침실 " + std::to_string(i) + "}", 250);
        m->setTextStyle(styleId);
        appendTo(db, std::move(m));
      } else {
        appendTo(db, roomText(db, at, i));
      }
    }
    host::db::ObjectId previous;
    for (int b = 0; b < kBlocks; ++b) {
      auto record = std::make_unique<host::db::BlockTableRecord>();
      record->setName("ROOM" + std::to_string(b));
      const host::db::ObjectId block =
          host::db::addRecordTo(db, db.blockTableId(), std::move(record));
      appendTo(db, roomText(db, {0, 0, 0}, b), block);
      const host::geom::Point3d at{double(b % 100) * 5000, -double(b / 100 + 1) * 5000, 0};
      appendTo(db, std::make_unique<host::db::BlockReference>(block, at));
      appendTo(db, std::make_unique<host::db::BlockReference>(block, at));
      if (b % 2 == 1) appendTo(db, std::make_unique<host::db::BlockReference>(previous, at), block);
      previous = block;
    }
    return plan;
  });
}

void BM_ConvertStyleTexts(benchmark::State& state) {
  bench::ModuleBenchHost& plan = textPlan();
  (void)plan;
  bool back = false;
  for (auto _ : state) {
    const int failed =
        back
            ? qv::textconv::ConvertStyleTexts(kStyle, qv::textconv::kJohab, qv::textconv::kWansung)
            : qv::textconv::ConvertStyleTexts(kStyle, qv::textconv::kWansung, qv::textconv::kJohab);
    if (failed != 0) state.SkipWithError("codes left unconverted");
    back = !back;
  }
}
BENCHMARK(BM_ConvertStyleTexts)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

QV_MODULE_BENCHMARK_MAIN()
