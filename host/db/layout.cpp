#include "host/db/layout.h"

namespace host::db {

const FieldTable& layoutFields() {
  using L = Layout;
  static const FieldTable table{
      {"AcDbPlotSettings",
       {field<&L::pageSetup_>(1, "pageSetup"),
        field<&L::device_>(2, "device"),
        field<&L::paperSize_>(4, "paperSize"),
        field<&L::plotView_>(6, "plotView"),
        field<&L::marginLeft_>(40, "leftMargin"),
        field<&L::marginBottom_>(41, "bottomMargin"),
        field<&L::marginRight_>(42, "rightMargin"),
        field<&L::marginTop_>(43, "topMargin"),
        field<&L::paperWidth_>(44, "paperWidth"),
        field<&L::paperHeight_>(45, "paperHeight"),
        field<&L::plotOriginX_>(46, "plotOriginX"),
        field<&L::plotOriginY_>(47, "plotOriginY"),
        field<&L::windowLoX_>(48, "windowLowX"),
        field<&L::windowLoY_>(49, "windowLowY"),
        field<&L::windowHiX_>(140, "windowHighX"),
        field<&L::windowHiY_>(141, "windowHighY"),
        field<&L::scaleNumerator_>(142, "scaleNumerator"),
        field<&L::scaleDenominator_>(143, "scaleDenominator"),
        field<&L::plotFlags_>(70, "plotFlags"),
        field<&L::paperUnits_>(72, "paperUnits"),
        field<&L::rotation_>(73, "rotation"),
        field<&L::plotType_>(74, "plotType"),
        field<&L::styleSheet_>(7, "styleSheet"),
        field<&L::standardScale_>(75, "standardScale")}},
      {"AcDbLayout",
       {field<&L::name_>(1, "name"), field<&L::layoutFlags_>(70, "layoutFlags"),
        field<&L::tabOrder_>(71, "tabOrder"), field<&L::limMin_>(10, "limitsMin"),
        field<&L::limMax_>(11, "limitsMax"), field<&L::insBase_>(12, "insertionBase"),
        field<&L::extMin_>(14, "extentsMin"), field<&L::extMax_>(15, "extentsMax"),
        field<&L::elevation_>(146, "elevation"), field<&L::ucsOrigin_>(13, "ucsOrigin"),
        field<&L::ucsX_>(16, "ucsXAxis"), field<&L::ucsY_>(17, "ucsYAxis"),
        field<&L::orthoType_>(76, "orthoType"), field<&L::block_>(330, "blockRecord"),
        referenceField<&L::viewport_>(331, "lastViewport")}},
  };
  return table;
}

const FieldTable& Layout::fieldTable() const {
  return layoutFields();
}

}  // namespace host::db
