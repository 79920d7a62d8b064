#include "openings/wall_face_roles.h"

namespace qv::openings {

WallFaceRoles wallFaceRoles(int count, bool finishFirst) {
  switch (count) {
    case 2:
      return {{}, FacePair{0, 1}, {}};
    case 3:
      return finishFirst ? WallFaceRoles{{0}, FacePair{1, 2}, {}}
                         : WallFaceRoles{{2}, FacePair{0, 1}, {}};
    case 4:
      return finishFirst ? WallFaceRoles{{0, 3}, FacePair{1, 2}, {}}
                         : WallFaceRoles{{}, FacePair{0, 3}, FacePair{1, 2}};
    case 5:
      return finishFirst ? WallFaceRoles{{0}, FacePair{1, 4}, FacePair{2, 3}}
                         : WallFaceRoles{{4}, FacePair{0, 3}, FacePair{1, 2}};
    case 6:
      return {{0, 5}, FacePair{1, 4}, FacePair{2, 3}};
    default:
      return {};
  }
}

}  // namespace qv::openings
