// CLayerListDlg (129, "LAYER LIST"): a database's layers in a sorted list; Enter or a double
// click picks one.
#pragma once

#include <string>

#include "host/ui/dialog.h"

namespace host::db {
class Database;
}

namespace qv::layers {

class CLayerListDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 129, kList = 1000 };

  CLayerListDlg(host::db::Database* database, std::string initialName);
  int DoModal() { return doModal(); }
  const std::string& Picked() const { return picked_; }

 private:
  void Fill();
  bool Pick();

  host::db::Database* database_;
  std::string initial_;
  std::string picked_;
};

}  // namespace qv::layers
