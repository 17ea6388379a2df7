#include "game_types.h"

int main() {
  tess::registerAllTypes();
  return 0;
}
