// LISP routines over large selections: collecting n items with cons (target: 100,000 in under
// a second; it grew with n squared while cons copied its tail), walking the list back with
// car and cdr, and collecting point lists.
#include <benchmark/benchmark.h>

#include <string>

#include "host/lisp/evaluator.h"

namespace {

void runLisp(benchmark::State& state, const std::string& code) {
  for (auto _ : state) {
    host::lisp::Value result;
    std::string error;
    if (!host::lisp::evaluate(code, result, &error)) state.SkipWithError(error.c_str());
    if (!host::lisp::evaluate("(setq l nil)", result, &error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ConsItems(benchmark::State& state) {
  runLisp(state, "(setq l nil i 0) (repeat " + std::to_string(state.range(0)) +
                     " (setq l (cons i l) i (1+ i)))");
}
BENCHMARK(BM_ConsItems)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ConsThenWalkWithCdr(benchmark::State& state) {
  runLisp(state, "(setq l nil) (repeat " + std::to_string(state.range(0)) +
                     " (setq l (cons 1 l))) (setq n 0) (while l (setq n (+ n (car l)) l (cdr l)))");
}
BENCHMARK(BM_ConsThenWalkWithCdr)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConsPointLists(benchmark::State& state) {
  runLisp(state, "(setq l nil) (repeat " + std::to_string(state.range(0)) +
                     " (setq l (cons (list 1.0 2.0 0.0) l))) (length (reverse l))");
}
BENCHMARK(BM_ConsPointLists)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
