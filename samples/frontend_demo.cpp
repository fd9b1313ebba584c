// Front-end smoke sample: opens a window, draws the family, the car and the props
// under a day or night sky with a few UI widgets, and writes a screenshot.
//
//   frontend_demo [--night] [--frames N] [--screenshot out.png] [--hidden]
// With --frames 0 it runs until the window is closed.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/services/Model.h"
#include "engine/services/OnScreenJoystick.h"
#include "engine/services/UiScale.h"

namespace {

// One model and where it stands. Owning the model makes this type move-only, so `place` has to
// move the pointer in.
struct Placed {
  std::unique_ptr<engine::Model> model;
  glm::vec3 position;
  float yawDegrees;
};

// Reads the model description below FD_ASSETS_DIR, a macro the build has to define. A failed load
// is logged and returned as null, which `place` answers by leaving that model out, so the demo
// still runs with the others.
std::unique_ptr<engine::Model> loadModel(const std::string& name) {
  auto asset = engine::ModelAsset::load(std::string(FD_ASSETS_DIR) + "/models/" + name + ".json");
  if (!asset) {
    engine::log(asset.error().message);
    return nullptr;
  }
  return std::make_unique<engine::Model>(
      std::make_shared<const engine::ModelAsset>(std::move(*asset)));
}

// The corner radius is half the height, which rounds the short ends fully: a button 140 high gets
// a radius of 70.
engine::UiRect button(glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
  return engine::UiRect{.position = pos,
                        .size = size,
                        .colour = colour,
                        .cornerRadius = size.y * 0.5f,
                        .outlineWidth = 6.0f,
                        .outlineColour = {1.0f, 1.0f, 1.0f, 1.0f}};
}

}  // namespace

// The order of the locals matters: they are destroyed in reverse, so the meshes and the renderer
// go before the window they depend on. The exit code is 1 when the window, the renderer or a
// requested screenshot fails.
int main(int argc, char** argv) {
  bool night = false, hidden = false;
  int frames = 3;
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--night") == 0) night = true;
    if (std::strcmp(argv[i], "--hidden") == 0) hidden = true;
    // The extra step of `i` passes over the value so that it is not read as an option. Given last
    // with no value, the option is ignored. Text without a number makes atoi return 0, which means
    // running until closed.
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) shot = argv[++i];
  }
  auto window =
      engine::SdlWindow::create({.title = "Family Day front end", .vsync = true, .hidden = hidden});
  if (!window) return 1;
  engine::GlRenderer renderer({.size = window->drawableSize()});
  if (!renderer.ok()) return 1;
  engine::InputService input;
  engine::SdlInput sdlInput(*window, input);
  engine::OnScreenJoystick joystick;
  engine::PrimitiveMeshes meshes(renderer);

  std::vector<Placed> scene;
  auto place = [&](const char* name, glm::vec3 p, float yaw) {
    if (auto m = loadModel(name)) scene.push_back({std::move(m), p, yaw});
  };
  place("mother", {-1.2f, 0, 1.5f}, 20);
  place("child", {-0.3f, 0, 2.0f}, -10);
  place("husband", {0.8f, 0, 1.4f}, -25);
  place("car", {4.0f, 0, -1.5f}, -60);
  place("sofa", {-3.5f, 0, -2.0f}, 30);
  place("table", {-1.0f, 0, -2.5f}, 0);
  // The bowl and the tray share the table's spot and are raised by 0.78, while the other models
  // stand at height 0.
  place("bowl", {-1.2f, 0.78f, -2.5f}, 0);
  place("tray", {-0.7f, 0.78f, -2.4f}, 10);
  place("bed", {-5.5f, 0, -5.0f}, 10);
  place("stove", {1.2f, 0, -3.5f}, -10);
  place("box", {2.0f, 0, 1.0f}, 15);
  place("bag", {-2.2f, 0, 1.2f}, 40);
  // Both meshes are created once, before the loop; each frame refers to them by handle.
  const engine::MeshHandle ground = renderer.createMesh(engine::makePlane({200.0f, 0.0f, 200.0f}));
  const engine::MeshHandle marker = renderer.createMesh(engine::makeCylinder({1.6f, 0.05f, 1.6f}));

  // With 0 the first test holds every time and the count is never a limit; with the default 3 the
  // passes are 0, 1 and 2.
  for (int frame = 0; frames == 0 || frame < frames; ++frame) {
    input.beginFrame();
    if (!window->pollEvents()) break;
    // The size is read anew on each pass, so the render target, the input canvas and the joystick
    // agree after a resize.
    renderer.setTargetSize(window->drawableSize());
    input.setCanvas(window->drawableSize(), 1.0f);
    joystick.update(input, engine::UiScale::canvasSize(window->drawableSize(), 1.0f));

    // A new frame on each pass starts with none of the previous draws, so everything visible has
    // to be added again below.
    engine::RenderFrame f;
    f.sky = night ? engine::Sky::night() : engine::Sky::day();
    // Only night sets the light's colours; by day the frame keeps its defaults.
    if (night) {
      f.light.colour = {0.45f, 0.5f, 0.75f};
      f.light.ambient = {0.22f, 0.24f, 0.35f};
    }
    f.camera.position = {0.5f, 3.2f, 8.5f};
    // quatLookAt needs a unit direction, hence the normalize. The camera looks down and slightly
    // left from height 3.2 to a point at 0.9.
    f.camera.rotation = glm::quatLookAt(
        glm::normalize(glm::vec3(-0.3f, 0.9f, 0.0f) - f.camera.position), glm::vec3(0, 1, 0));
    f.meshes.push_back({.mesh = ground, .material = {.colour = {0.62f, 0.84f, 0.55f, 1.0f}}});
    f.meshes.push_back({.mesh = marker,
                        .world = glm::translate(glm::mat4(1.0f), {3.2f, 0.03f, 2.5f}),
                        .material = {.colour = {1.0f, 0.85f, 0.3f, 0.8f},
                                     .emissive = {1.0f, 0.8f, 0.2f},
                                     .emissiveStrength = 0.7f,
                                     .transparent = true},
                        .castsShadow = false});
    for (const Placed& p : scene) {
      // The rotation applies to the model first and the translation second, so each model turns
      // about its own origin and not about the scene's.
      const glm::mat4 world = glm::rotate(glm::translate(glm::mat4(1.0f), p.position),
                                          glm::radians(p.yawDegrees), glm::vec3(0, 1, 0));
      p.model->appendDraws(world, meshes, f.meshes);
    }
    f.ui.push_back(engine::UiRect{.position = {40, 30},
                                  .size = {360, 110},
                                  .colour = {0.2f, 0.25f, 0.4f, 0.55f},
                                  .cornerRadius = 30});
    f.ui.push_back(engine::UiText("01:25", {40, 30}, {360, 110}, 72, glm::vec4(1.0f)));
    f.ui.push_back(engine::UiRect{
        .position = {1500, 40}, .size = {380, 40}, .colour = {1, 1, 1, 0.6f}, .cornerRadius = 20});
    // Lies exactly over the pale track added before it; a fill of 0.6 covers 228 of its 380 units.
    f.ui.push_back(engine::UiRect{.position = {1500, 40},
                                  .size = {380, 40},
                                  .colour = {1.0f, 0.55f, 0.45f, 1.0f},
                                  .cornerRadius = 20,
                                  .fill = engine::FillMethod::Horizontal,
                                  .fillAmount = 0.6f});
    f.ui.push_back(button({1460, 880}, {400, 140}, {1.0f, 0.6f, 0.3f, 1.0f}));
    // Kept in a variable because `bold` is set after construction.
    engine::UiText play("Play", {1460, 880}, {400, 140}, 72, glm::vec4(1.0f));
    play.bold = true;
    f.ui.push_back(play);
    f.ui.push_back(button({1040, 900}, {360, 110}, {0.35f, 0.7f, 0.95f, 1.0f}));
    f.ui.push_back(engine::UiText("Settings", {1040, 900}, {360, 110}, 52, glm::vec4(1.0f)));
    joystick.appendDraw(f.ui);
    renderer.render(f);
    window->endFrame();
    // Tested once the frame is finished. Leaving by `break` instead of returning lets the
    // screenshot below still be written.
    if (input.keyDown(engine::Key::Back)) break;
  }
  if (!shot.empty() && !renderer.saveScreenshot(shot)) return 1;
  return 0;
}
