/*
 * Runs the material table from file to drawing. RcSectionTable reads the 64-byte record, lets the
 * dialog edit a copy, stores the accepted copy in the module state and on disk, asks for sheet and
 * scale, and then inserts the table drawing and writes the cell texts over it. DrawRcSectionTexts
 * takes its texts from that module state, so the state must be filled before it runs. Text is
 * UTF-8 in memory and code page 949 in the file, and the conversion helpers keep the old bytes of
 * a text that was not changed.
 */
#include "structure/rc_section_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/layer_setup.h"
#include "runtime/module_state.h"
#include "runtime/quarvent_location.h"
#include "runtime/shared_text_file.h"
#include "runtime/write_failure.h"
#include "rxSysVarStack.h"
#include "structure/mark_commands.h"
#include "structure/structure_commands.h"

namespace qv::structure {

namespace {

namespace ui = host::ui;
using host::geom::Point3d;

constexpr const char* kConcrete[] = {"120", "150", "180", "210", "240", "270", "300"};
constexpr const char* kBarGrade[] = {"SD24", "SD30", "SD35", "SD40", "SD50"};
constexpr const char* kBarYield[] = {"2400", "3000", "3500", "4000", "5000"};
constexpr const char* kSteelGrade[] = {"SS41",   "SWS41A", "SWS41B", "SS50",
                                       "SWS50Y", "SWS53",  "SWS58"};
constexpr const char* kSteelYield[] = {"2400", "3300", "3600", "4100"};
constexpr const char* kPipeGrade[] = {"SPS41", "SPSR41", "SP350", "SPSR50"};
constexpr const char* kPipeYield[] = {"2400", "3300"};
constexpr const char* kBoltGrade[] = {"F8T", "F10T", "F11T"};
constexpr const char* kPileSize[] = {"300", "350", "400"};
constexpr const char* kPileType[] = {"R.C PILE", "P.C PILE", "PHC PILE"};

#define QV_LIST(a) a, static_cast<int>(std::size(a))
// The position in this table ties three things together: the slot in `index`, the two bytes at 12
// + 2 * i in the file, and the tile number used in kCells. Moving a row gives saved files another
// meaning.
const RcIndexTile kTiles[RcSectionRecord::kIndexCount] = {
    {"C1", QV_LIST(kConcrete)},     {"C2", QV_LIST(kConcrete)},     {"C3", QV_LIST(kConcrete)},
    {"C4", QV_LIST(kConcrete)},     {"C5", QV_LIST(kConcrete)},     {"CH1", QV_LIST(kBarGrade)},
    {"CH2", QV_LIST(kBarYield)},    {"H1", QV_LIST(kSteelGrade)},   {"H1_1", QV_LIST(kSteelYield)},
    {"H2", QV_LIST(kSteelGrade)},   {"H2_1", QV_LIST(kSteelYield)}, {"H3", QV_LIST(kSteelGrade)},
    {"H3_1", QV_LIST(kSteelYield)}, {"H4", QV_LIST(kSteelGrade)},   {"H4_1", QV_LIST(kSteelYield)},
    {"H5", QV_LIST(kSteelGrade)},   {"H5_1", QV_LIST(kSteelYield)}, {"H6", QV_LIST(kPipeGrade)},
    {"H6_1", QV_LIST(kPipeYield)},  {"H7", QV_LIST(kBoltGrade)},    {"P1", QV_LIST(kPileSize)},
    {"P2", QV_LIST(kPileType)},
};
#undef QV_LIST

// Sheet factor and paper width by sheet index, A0 to A4.
constexpr double kSheetFactor[] = {0.9, 0.639, 0.45369, 0.32211, 0.22869};
constexpr double kSheetWidth[] = {1189, 841, 594, 420, 297};

struct RcState {
  RcSectionRecord record;
  int sheet = 1;
  int scale = 1;
};
ModuleState<RcState> gRcState;

// A cell of the table: what it shows, where (in table units) and how.
struct RcCell {
  int tile;  // index tile, or -1 T1, -2 T2, -3 P3
  double x, y;
  bool right;
  bool small;
};
constexpr RcCell kCells[] = {
    {-1, 13440, 66755.52, true, false},     {-2, 25920, 66755.52, true, false},
    {0, 13661.76, 63372.48, true, false},   {1, 23783.04, 63372.48, true, false},
    {2, 13661.76, 62243.52, true, false},   {3, 23783.04, 62147.52, true, false},
    {4, 13661.76, 61149.12, true, false},   {5, 13661.76, 60021.12, true, false},
    {6, 16755.84, 60021.12, true, false},   {7, 11048.64, 57797.76, true, true},
    {9, 21751.68, 57797.76, true, true},    {11, 11048.64, 56799.36, true, true},
    {13, 21751.68, 56799.36, true, true},   {15, 10952.64, 55800, true, true},
    {17, 22138.56, 55800, true, true},      {19, 10178.88, 54768.96, false, false},
    {8, 14208, 57797.76, true, false},      {10, 24942.72, 57797.76, true, false},
    {12, 14208, 56799.36, true, false},     {14, 24942.72, 56799.36, true, false},
    {16, 14208, 55800, true, false},        {18, 25329.6, 55800, true, false},
    {20, 10727.04, 53609.28, false, false}, {21, 13402.56, 53609.28, false, false},
    {-3, 18013.44, 52610.88, true, false},
};

std::filesystem::path recordPath() {
  // Without an Info folder the path is empty: reading then yields no bytes and writing is skipped
  // without a message.
  if (GetQuarventLocation(kRoleInfo).empty()) return {};
  return infoDataFilePath("SRC.DAT");
}

// The bytes of SRC.DAT, or nothing.
std::string recordBytes() {
  const std::filesystem::path path = recordPath();
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // One byte more than a record is asked for, so a longer file comes back as 65 bytes and fails
  // the size check in fromBytes instead of passing as its first 64.
  std::string bytes(RcSectionRecord::kSize + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void nameStrayBytes(const std::string& bytes);

void readRecord(RcSectionRecord& record) {
  const std::string bytes = recordBytes();
  // Bytes of any other length leave the record as it was: the defaults on a first run, later what
  // the state last held.
  record.fromBytes(bytes);
  nameStrayBytes(bytes);
}

// A record that could not be written is said; the table is still drawn from it.
void writeRecord(const RcSectionRecord& record) {
  const std::filesystem::path path = recordPath();
  if (path.empty()) return;
  // The file is read again here, before the write starts, because toBytes needs its old bytes to
  // carry unchanged text fields over as they were.
  const host::ErrorStatus status =
      host::os::writeFileAtomically(path, record.toBytes(recordBytes()));
  if (status != host::ErrorStatus::eOk) reportWriteFailure(writeFailureText(path, status));
}

// True when bytes are the first bytes of a UTF-8 character without the rest of it.
bool isCutUtf8Character(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // The length the lead byte promises; 0 for a byte that cannot start a character. A lead above
  // 0xF4 falls into the 3 branch, which is why the next test refuses it separately. The caller
  // must pass at least one byte.
  const std::size_t whole = lead >= 0xF0 && lead <= 0xF4 ? 4
                            : lead >= 0xE0               ? 3
                            : lead >= 0xC2               ? 2
                                                         : 0;
  if (whole <= bytes.size() || lead > 0xF4) return false;
  for (std::size_t i = 1; i < bytes.size(); ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return false;
  return true;
}

// A text field of the record: code page 949 up to its first zero. A field the earlier build
// wrote in UTF-8, cut at a byte count, is read as UTF-8 without the part of a character it cut.
std::string fieldText(const std::string& bytes, std::size_t at, std::size_t size) {
  std::string field = bytes.substr(at, size);
  field.resize(std::min(field.find('\0'), field.size()));
  // A character has at most four bytes, so at most three can be left of a cut one. In EA B0 80 EB
  // 82, cut 1 looks at 82, which starts nothing; cut 2 finds EB 82, two bytes of three, and
  // returns EA B0 80. The head must read as UTF-8 too: in the code page 949 pair C7 D1 the D1
  // alone looks like a cut character, but the C7 before it is not UTF-8.
  for (std::size_t cut = 1; cut <= 3 && cut < field.size(); ++cut) {
    const std::string head = field.substr(0, field.size() - cut);
    if (isCutUtf8Character(std::string_view(field).substr(head.size())) &&
        host::os::textFileCoding(head) == host::os::TextFileCoding::kUtf8)
      return head;
  }
  std::string text;
  host::os::textFileToUtf8(field, text);
  return text;
}

// A text field with a byte code page 949 lacks shows it as one mark and keeps it through a save:
// said once as the record is read, naming the field.
void nameStrayBytes(const std::string& bytes) {
  if (bytes.size() != RcSectionRecord::kSize) return;
  const struct {
    const char* name;
    std::size_t at, size;
  } fields[] = {{"T1", 0, 6}, {"T2", 6, 6}, {"P3", 56, 8}};
  for (const auto& f : fields) {
    std::string field = bytes.substr(f.at, f.size);
    field.resize(std::min(field.find('\0'), field.size()));
    // The mark counts only when the conversion produced it; a field whose raw bytes already hold
    // EF BF BD is not reported.
    if (fieldText(bytes, f.at, f.size).find("\xEF\xBF\xBD") != std::string::npos &&
        field.find("\xEF\xBF\xBD") == std::string::npos)
      print("\n" + recordPath().string() + ": " + f.name +
            " 칸에 코드 페이지 949가 아닌 바이트가 있어 그 바이트는 그대로 두었습니다.");
  }
}

// Writes text into a zero-ended field of the record in code page 949, cut at a character so
// that the terminator fits; a text that reads as the field of `was` did takes its bytes.
void putText(std::string& bytes, const std::string& was, std::size_t at, std::size_t size,
             const std::string& text) {
  if (was.size() == RcSectionRecord::kSize && fieldText(was, at, size) == text) {
    bytes.replace(at, size, was, at, size);
    return;
  }
  std::string field;
  host::os::utf8ToCp949(cutToCp949Bytes(text, size - 1), field);
  // Only the text's own bytes are written, so `bytes` must come in filled with zeros: they supply
  // the terminator. A field of 6 takes at most 5 bytes, such as two Korean characters of two bytes
  // each and one digit.
  bytes.replace(at, field.size(), field);
}

// The sheet dialog: true with the sheet and scale accepted.
bool askSheet(RcState& state) {
  state.sheet = 1;
  state.scale = static_cast<int>(sysReal("DIMSCALE"));
  std::string sheet = std::to_string(state.sheet), scale = std::to_string(state.scale);
  const int status = showDclDialog(
      lispDclPath("SHEET.DCL"), "SHEET2", "\nError in loading Dialog. SHEET.DCL", "",
      [&](ui::DclHandle d) {
        ui::setTile(d, "SHEET", sheet);
        ui::setTile(d, "SCALE", scale);
        ui::actionTile(d, "accept", [d, &sheet, &scale](const ui::DclCallbackPacket&) {
          ui::getTile(d, "SHEET", sheet);
          ui::getTile(d, "SCALE", scale);
          // Only the first character counts, so "12" becomes "1". The digit test below keeps the
          // sheet index within the five entries of kSheetFactor and kSheetWidth, which drawTables
          // reads without a check of its own.
          sheet = cutToCp949Bytes(sheet, 1);
          scale = cutToCp949Bytes(scale, 3);
          // Only A0 to A4 have a table size.
          if (sheet.empty() || sheet[0] < '0' || sheet[0] > '4') {
            ui::setTile(d, "error", "용지는 0(A0)에서 4(A4) 사이로 고르십시오.");
            return;
          }
          ui::doneDialog(d, 1);
        });
        ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
      });
  if (status != 1) return false;
  state.sheet = std::atoi(sheet.c_str());
  state.scale = std::atoi(scale.c_str());
  return true;
}

// The table drawing: the install's Struct folder first, else by name along the search path.
std::string tableDrawing(const char* name) {
  const std::string install = GetQuarventLocation(kRoleInstall);
  if (!install.empty()) {
    const std::filesystem::path file = std::filesystem::path(install) / "Struct" / name;
    std::filesystem::path dxf = file;
    dxf.replace_extension(".dxf");
    // Either file is enough, but the returned path keeps the extension of `name` even when only
    // the .dxf exists.
    if (std::filesystem::exists(file) || std::filesystem::exists(dxf)) return file.string();
  }
  return name;
}

void drawTables(int flag, const RcState& state) {
  const double k = state.scale * 0.01;
  const double f = kSheetFactor[state.sheet], w = kSheetWidth[state.sheet];
  {
    RxSysVarStack vars;
    vars.PushInt("CMDECHO", 0);
    vars.PushInt("BLIPMODE", 0);
    setlayer("C29");
    // For sheet 1 at scale 100, k is 1 and f is 0.639, so the insert scale is 61.344 and the
    // second table starts at x = 84100, one paper width to the right.
    const double x = f * k * 96;
    command({word("INSERT"), word(tableDrawing("GNR_RC.DWG")), ucsAt(Point3d(0, 0, 0)), number(x),
             word(""), word("")},
            Snaps::kOff);
    DrawRcSectionTexts(k, f);
    if (flag == 1)
      command({word("INSERT"), word(tableDrawing("GNR_SRC.DWG")), ucsAt(Point3d(w * k * 100, 0, 0)),
               number(x), word(""), word("")},
              Snaps::kOff);
  }
  command({word("ZOOM"), word("E")});
}

}  // namespace

std::string RcSectionRecord::toBytes(const std::string& was) const {
  std::string bytes(kSize, '\0');
  putText(bytes, was, 0, 6, t1);
  putText(bytes, was, 6, 6, t2);
  // Bytes 12 to 55 hold the 22 indexes, low byte first: 3 becomes 03 00, and -1 becomes FF FF
  // through the unsigned cast. The text offsets 0, 6 and 56 are repeated in fromBytes, unholdable
  // and nameStrayBytes and must change together.
  for (int i = 0; i < kIndexCount; ++i) {
    const auto v = static_cast<std::uint16_t>(index[static_cast<std::size_t>(i)]);
    bytes[12 + 2 * i] = static_cast<char>(v & 0xFF);
    bytes[13 + 2 * i] = static_cast<char>(v >> 8);
  }
  putText(bytes, was, 56, 8, p3);
  return bytes;
}

std::vector<char32_t> RcSectionRecord::unholdable(const std::string& was) const {
  std::vector<char32_t> characters;
  const struct {
    const std::string* text;
    std::size_t at, size;
  } fields[] = {{&t1, 0, 6}, {&t2, 6, 6}, {&p3, 56, 8}};
  for (const auto& field : fields) {
    // A field read with a stray byte and left as it was keeps that byte.
    if (was.size() == kSize && fieldText(was, field.at, field.size) == *field.text) continue;
    std::string bytes;
    host::os::utf8ToCp949(*field.text, bytes, &characters);
  }
  return characters;
}

bool RcSectionRecord::fromBytes(const std::string& bytes) {
  if (bytes.size() != kSize) return false;
  t1 = fieldText(bytes, 0, 6);
  t2 = fieldText(bytes, 6, 6);
  for (int i = 0; i < kIndexCount; ++i) {
    // Read as unsigned, because where char is signed a low byte of 0x80 or more would fill the
    // high byte with ones when the two are joined.
    const auto lo = static_cast<unsigned char>(bytes[12 + 2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[13 + 2 * i]);
    index[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(lo | (hi << 8));
  }
  p3 = fieldText(bytes, 56, 8);
  return true;
}

const RcIndexTile& rcIndexTileAt(int i) {
  return kTiles[i];
}

std::string rcIndexText(int tile, int index) {
  if (tile < 0 || tile >= RcSectionRecord::kIndexCount) return {};
  const RcIndexTile& t = kTiles[tile];
  // The index may come straight from the file, so it is checked against the tile's own list: for
  // C1, 3 gives "210" and 7 gives an empty text.
  return index >= 0 && index < t.count ? t.entries[index] : std::string();
}

void DrawRcSectionTexts(double k, double f) {
  RcSectionRecord& record = gRcState.get().record;
  setlayer("C29");
  // These calls work on the shared record itself, which RcSectionTable has already written to disk
  // by the time it draws.
  RemoveBlanks(record.t1);
  RemoveBlanks(record.t2);
  RemoveBlanks(record.p3);
  // Turns table units into drawing units: on A0 at scale 100 c is 0.9, so the T1 cell lands at x =
  // 12096 and a normal text is 385.56 high.
  const double c = k * f;
  for (const RcCell& cell : kCells) {
    std::string text;
    if (cell.tile == -1)
      text = record.t1;
    else if (cell.tile == -2)
      text = record.t2;
    else if (cell.tile == -3)
      text = record.p3;
    else
      text = rcIndexText(cell.tile, record.index[static_cast<std::size_t>(cell.tile)]);
    addMarkText(text, Point3d(c * cell.x, c * cell.y, 0), c * (cell.small ? 307.2 : 428.4), 0,
                cell.right ? 2 : 0, 0, "", "");
  }
}

void RcSectionTable(int flag) {
  RcState& state = gRcState.get();
  readRecord(state.record);
  RcSectionRecord edited = state.record;
  // Kept because drawing switches to layer C29; the last statement puts it back after a cancel as
  // well.
  const std::string layer = GetCurrentLayerName();
  const int status = showDclDialog(
      lispDclPath("SRC.DCL"), "SRC", "\nError in loading Dialog. SRC.DCL", "",
      [&](ui::DclHandle d) {
        ui::setTile(d, "T1", edited.t1);
        ui::setTile(d, "T2", edited.t2);
        ui::setTile(d, "P3", edited.p3);
        for (int i = 0; i < RcSectionRecord::kIndexCount; ++i)
          ui::setTile(d, kTiles[i].key, std::to_string(edited.index[static_cast<std::size_t>(i)]));
        ui::actionTile(d, "accept", [d, &edited](const ui::DclCallbackPacket&) {
          std::string text;
          ui::getTile(d, "T1", text);
          edited.t1 = cutToCp949Bytes(text, 5);
          ui::getTile(d, "T2", text);
          edited.t2 = cutToCp949Bytes(text, 5);
          for (int i = 0; i < RcSectionRecord::kIndexCount; ++i) {
            ui::getTile(d, kTiles[i].key, text);
            // One character is enough since no list has more than seven entries; an empty answer
            // gives 0.
            edited.index[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(std::atoi(cutToCp949Bytes(text, 1).c_str()));
          }
          ui::getTile(d, "P3", text);
          edited.p3 = cutToCp949Bytes(text, 7);
          // SRC.DAT is code page 949: a character it cannot hold is refused, nothing kept.
          if (const std::vector<char32_t> unheld = edited.unholdable(recordBytes());
              !unheld.empty()) {
            // Leaving without doneDialog keeps the dialog open for another try; the next accept
            // reads each tile again.
            ui::alert(unsavableCharactersDetail(recordPath(), unheld));
            return;
          }
          ui::doneDialog(d, 1);
        });
        ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
      });
  if (status == 1) {
    state.record = edited;
    RxSysVarStack vars;
    vars.PushInt("OSMODE", 0);
    vars.PushInt("ORTHOMODE", 0);
    // Saved before the sheet is asked for, so cancelling that second dialog still keeps the chosen
    // grades.
    writeRecord(state.record);
    if (askSheet(state)) drawTables(flag, state);
  }
  SetCurrentLayerName(layer);
}

}  // namespace qv::structure
