#include "launcher/patch/patch_progress_dialog.h"

#include <cstdio>

#include "host/ui/host_dialogs.h"
#include "host/ui/progress_bar.h"
#include "launcher/patch/patch_files.h"
#include "launcher/patch/patch_strings.h"
#include "launcher/patch/unclosable.h"
#include "runtime/install_record.h"
#include "runtime/write_failure.h"

namespace qv::patch {

std::atomic<bool> patchStopRequested{false};

namespace {

using host::ui::ProgressBar;

constexpr int kStartTimer = 0;

}  // namespace

CPatchProgressDlg::CPatchProgressDlg()
    : ThreadedDialog(kDialogId, "QUARVENT Patch 설치 준비중...") {
  addPicture(kIconId, 148).setSize(32, 32);
  add(std::make_unique<ProgressBar>(kProgressId));
  addButton(kStopId, "취  소", host::ui::ButtonStyle::Default);
  addButton(kExitId, "종  료");
  show(kExitId, false);
  addStatic(kStatusId, "");
  show(kStatusId, false);
  makeUnclosable(*this, "Cancel");
  onInit([this] { OnInitDialog(); });
  onTimer([this](int id) { OnTimer(id); });
  on(kStopId, host::ui::Notify::Clicked, [this] { OnStop(); });
  on(kExitId, host::ui::Notify::Clicked, [this] { OnExit(); });
  onMessage(WM_COPYDATA,
            [this](std::uintptr_t, std::intptr_t lParam) { return OnCopyData(lParam); });
  auto bar = [this] { return get<ProgressBar>(kProgressId); };
  onMessage(PBM_SETRANGE32, [bar](std::uintptr_t low, std::intptr_t high) {
    bar()->setRange(static_cast<int>(low), static_cast<int>(high));
    return std::intptr_t(0);
  });
  onMessage(PBM_SETPOS, [bar](std::uintptr_t pos, std::intptr_t) {
    bar()->setPos(static_cast<int>(pos));
    return std::intptr_t(0);
  });
  onMessage(PBM_DELTAPOS, [bar](std::uintptr_t delta, std::intptr_t) {
    bar()->advance(static_cast<int>(delta));
    return std::intptr_t(0);
  });
}

CPatchProgressDlg::~CPatchProgressDlg() {
  finishWorker();
}

void CPatchProgressDlg::OnInitDialog() {
  setTitle(preparingTitle());
  setTimer(kStartTimer, 1000);
}

void CPatchProgressDlg::OnTimer(int) {
  if (startPending_) {
    startPending_ = false;
    auto param = std::make_unique<PatchThreadParam>();
    param->progress = kProgressId;
    param->installFolder = installFolder;
    param->dialog = this;
    worker_ = std::thread(PatchWorker, std::move(param));
    return;
  }
  if (patchStopRequested) {
    finishWorker();
    endDialog(host::ui::IDCANCEL);
  }
}

std::intptr_t CPatchProgressDlg::OnCopyData(std::intptr_t lParam) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!data) return 0;
  if (data->dwData == 1) {
    setTitle(static_cast<const char*>(data->lpData));
  } else if (data->dwData == 3) {
    // A file the copy could not write, said where the program's failures are said.
    std::fprintf(stderr, "%s\n", static_cast<const char*>(data->lpData));
    std::fflush(stderr);
  } else if (data->dwData == 2) {
    const int failures = *static_cast<const int*>(data->lpData);
    succeeded_ = failures == 0;
    setTitle(succeeded_ ? succeededTitle() : failedTitle(failures));
    show(kStopId, false);
    show(kExitId, true);
  }
  return 1;
}

void CPatchProgressDlg::OnStop() {
  // A worker that has ended is left alone; a running one waits at its next pause point while
  // the question is open (what it sends meanwhile is still served).
  const bool running = worker_.joinable() && !workerEnded_;
  if (running) control_.pause();
  const int answer = host::ui::messageBox("설치를 중단할까요?", kProductLabel,
                                          host::ui::MB_YESNO | host::ui::MB_ICONQUESTION);
  if (answer != host::ui::IDYES) {
    if (running) control_.resume();
    return;
  }
  finishWorker();
  endDialog(host::ui::IDCANCEL);
}

void CPatchProgressDlg::OnExit() {
  finishWorker();
  endDialog(host::ui::IDOK);
}

void CPatchProgressDlg::finishWorker() {
  if (!worker_.joinable()) return;
  control_.stop();
  while (!workerEnded_)
    pumpPosted(50);
  if (worker_.joinable()) worker_.join();  // a timer tick meanwhile may have joined it
}

unsigned PatchWorker(std::unique_ptr<PatchThreadParam> param) {
  CPatchProgressDlg& dialog = *param->dialog;
  const std::string target = patchTargetFolder(param->installFolder);
  param.reset();
  auto send = [&](int message, std::uintptr_t w, std::intptr_t l) {
    dialog.sendMessageFromThread(message, w, l);
  };
  auto sendTitle = [&](const std::string& title) {
    COPYDATASTRUCT data{1, static_cast<std::uint32_t>(title.size() + 1), title.c_str()};
    send(WM_COPYDATA, 0, reinterpret_cast<std::intptr_t>(&data));
  };
  auto end = [&] {
    dialog.workerEnded();
    return 0u;
  };

  const std::string source = GetExeFolder() + "Data/";
  QVReg record(kShippedProductVersion);
  // No usable install folder is handled as a product key that cannot be opened: the patch
  // never writes into a folder the record does not name.
  const int check = target.empty() || !record.IsFound() ? -1 : record.CheckPatch(kPatchVersion);
  if (check == -1) {
    dialog.messageBoxFromThread(kBrokenInstallText, kProductLabel,
                                host::ui::MB_OK | host::ui::MB_ICONERROR);
    patchStopRequested = true;
    return end();
  }
  if (check == 0 && dialog.messageBoxFromThread(kSameVersionText, kProductLabel,
                                                host::ui::MB_OKCANCEL | host::ui::MB_ICONWARNING) !=
                        host::ui::IDOK) {
    patchStopRequested = true;
    return end();
  }

  std::uint64_t total = 0;
  CountTreeKB(source, total);
  send(PBM_SETRANGE32, 0, static_cast<std::intptr_t>(static_cast<std::uint32_t>(total)));
  send(PBM_SETPOS, 0, 0);
  sendTitle(startingTitle());
  MakeDirs(target);
  host::os::CopyReport report =
      CopyTree(source, target, dialog.copyControl(), [&](std::uint64_t kilobytes) {
        send(PBM_DELTAPOS, static_cast<std::uintptr_t>(kilobytes), 0);
      });
  if (report.stopped) return end();
  auto say = [&](qv::WriteResult failed) {
    const std::string message = failed.message();
    COPYDATASTRUCT said{3, static_cast<std::uint32_t>(message.size() + 1), message.c_str()};
    send(WM_COPYDATA, 0, reinterpret_cast<std::intptr_t>(&said));
    failed.shown();
  };
  for (const host::os::CopyFailure& failure : report.failures)
    say(qv::WriteResult::failed(failure.target, failure.why));
  int failures = static_cast<int>(report.failed.size());
  if (report.status == host::ErrorStatus::eFileNotFound) failures = 1;  // no Data at all
  // The level is recorded only after a whole copy.
  if (qv::WriteResult recorded; failures == 0 && record.SetPatch(kPatchVersion, &recorded) == -1) {
    failures = 1;
    say(std::move(recorded));
  }
  COPYDATASTRUCT done{2, sizeof failures, &failures};
  send(WM_COPYDATA, 0, reinterpret_cast<std::intptr_t>(&done));
  return end();
}

bool RunPatchDialog(const std::string& installFolder) {
  patchStopRequested = false;
  CPatchProgressDlg dialog;
  dialog.installFolder = installFolder;
  dialog.doModal();
  return dialog.succeeded();
}

}  // namespace qv::patch
