// The interface on OpenGL. For now nothing is drawn.
#include "backend/sdl_gl/UiPainter.h"

namespace backend {

struct UiPainter::State {};

UiPainter::UiPainter() : state_(std::make_unique<State>()) {}
UiPainter::~UiPainter() = default;

bool UiPainter::Initialise() { return true; }

void UiPainter::Draw(int, int, DrawStats&) {}

}  // namespace backend
