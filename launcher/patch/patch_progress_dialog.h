// The installation (dialog 137): a worker thread copies the medium's Data tree into the install
// folder and reports to the dialog; "취  소" pauses it and asks whether to stop, "종  료" ends the
// dialog once the copy is done.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "host/os/tree_copy.h"
#include "host/ui/threaded_dialog.h"

namespace qv::patch {

// Set by the worker when the installation is to end without a copy (message 7, or Cancel at
// message 6); the dialog's timer then ends the dialog.
extern std::atomic<bool> patchStopRequested;

class CPatchProgressDlg;

// What the dialog hands the worker; the worker takes it over.
struct PatchThreadParam {
  int progress = 0;  // the progress bar's id
  std::string installFolder;
  CPatchProgressDlg* dialog = nullptr;
};

class CPatchProgressDlg : public host::ui::ThreadedDialog {
 public:
  static constexpr int kDialogId = 137;
  static constexpr int kProgressId = 1006;
  static constexpr int kStopId = 1008;
  static constexpr int kExitId = 1009;
  static constexpr int kStatusId = 1010;
  static constexpr int kIconId = 1011;

  CPatchProgressDlg();
  ~CPatchProgressDlg() override;

  std::string installFolder;
  // True once the worker reported a whole copy with the patch level recorded.
  bool succeeded() const { return succeeded_; }
  // The worker's pause and stop: its pause points lie between files and between pieces of
  // 1 MiB of a file.
  host::os::CopyControl& copyControl() { return control_; }
  // The worker ends through here, its last act.
  void workerEnded() { workerEnded_ = true; }

 private:
  void OnInitDialog();
  void OnTimer(int id);
  std::intptr_t OnCopyData(std::intptr_t lParam);
  void OnStop();
  void OnExit();
  // Stops the worker, runs what it sends until it has ended, and joins it.
  void finishWorker();

  bool startPending_ = true;
  std::thread worker_;
  std::atomic<bool> workerEnded_{false};
  bool succeeded_ = false;
  host::os::CopyControl control_;
};

// The worker's body.
unsigned PatchWorker(std::unique_ptr<PatchThreadParam> param);

// Runs the installation into the install folder; true when it was whole.
bool RunPatchDialog(const std::string& installFolder);

}  // namespace qv::patch
