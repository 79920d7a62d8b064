// The calls of the lighting dialog library Qlm as the lighting module binds them by name, with
// the sizes of the buffers the module hands over.
#pragma once

#include <cstddef>
#include <string>

namespace qv::lumark {

inline constexpr std::size_t kPathSize = 260;  // a symbol path or the work folder
inline constexpr std::size_t kNameSize = 256;  // a layer or text style name

// Copies `text` with its terminator into `buffer` of `size` bytes, cut at a character boundary
// when it would not fit.
void copyBounded(char* buffer, std::size_t size, const std::string& text);

using AddLayerCall = void(const char* layer, int color, int byBlockColor);
using AddStyleCall = void(const char* style);
using ManagerDialogCall = int(char* path, char* layer, int* color, int* rotate, double* xScale,
                              double* yScale, double* angle);
using LegendDialogCall = int(int* language, int* remark, char* contentStyle, char* contentLayer,
                             double* contentHeight, int* contentColor, char* titleStyle,
                             char* titleLayer, double* titleHeight, int* titleColor);
using WorkPathCall = void(char* path);
using PropertyCall = int(const char* symbol);
using SelectDialogCall = int(char* symbol);

}  // namespace qv::lumark

extern "C" {
void CallQlmAddLayer(const char* layer, int color, int byBlockColor);
void CallQlmAddStyle(const char* style);
int CallQlmDialog(char* path, char* layer, int* color, int* rotate, double* xScale, double* yScale,
                  double* angle);
int CallLSLDialog(int* language, int* remark, char* contentStyle, char* contentLayer,
                  double* contentHeight, int* contentColor, char* titleStyle, char* titleLayer,
                  double* titleHeight, int* titleColor);
void CallLSWorkPath(char* path);
int CallLSProperty(const char* symbol);
int CallLSSelectDlg(char* symbol);
}
