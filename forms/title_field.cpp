/*
 * Keeps the fixed table of title fields and looks rows up by code or by key, handing out pointers
 * into static storage that stay valid for the whole run.
 */
#include "forms/title_field.h"

#include "host/base/ascii_case.h"

namespace qv::forms {
namespace {

constexpr TitleField kFields[kTitleFieldCount] = {
    {1, "Project", 123, "공사명", 108, 170, "공사명이", "Project"},
    {2, "Building", 124, "건물명", 109, 172, "건물명이", "Building"},
    {3, "Title", 126, "도면명", 110, 173, "도면명이", "Title"},
    {4, "Designer", 128, "설계자", 111, 174, "설계자명이", "Etc"},
    {5, "Inspector", 132, "검토자", 112, 178, "검토자명이", "Etc"},
    {6, "Approval", 129, "승인자", 113, 175, "승인자명이", "Etc"},
    {7, "Date", 134, "날짜", 114, 179, "작업일이", "Etc"},
    {8, "DwgNo", 135, "도면번호", 116, 180, "도면번호가", "Etc"},
    {9, "ProjCode", 131, "공사코드", 117, 177, "프로젝트 코드가", "Etc"},
    {10, "Scale", 130, "축척", 115, 176, "도면 축척이", "Etc"},
    {11, "SheetNo", 136, "일련번호", 118, 171, "도면 일련번호가", "Etc"},
};

}  // namespace

std::span<const TitleField> titleFields() {
  return kFields;
}

const TitleField* titleFieldByCode(int code) {
  // Rows must stay in code order, as the code is the index plus one: 10 gives kFields[9], the
  // scale, while 0 and 12 give null.
  return code >= 1 && code <= kTitleFieldCount ? &kFields[code - 1] : nullptr;
}

const TitleField* titleFieldByKey(const std::string& key) {
  for (const TitleField& f : kFields)
    if (host::sameIgnoringAsciiCase(key, f.key)) return &f;
  return nullptr;
}

}  // namespace qv::forms
