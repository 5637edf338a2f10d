# The engine: one static library per pair of folders. Each library lists its sources here;
# add a new source file to its library's list.

set(ENGINE_CORE_SOURCES
  engine/core/animator.cpp
  engine/core/behaviour.cpp
  engine/core/bounds.cpp
  engine/core/component.cpp
  engine/core/crypto_random.cpp
  engine/core/engine.cpp
  engine/core/game_object.cpp
  engine/core/input.cpp
  engine/core/log.cpp
  engine/core/mesh.cpp
  engine/core/message_catalogue.cpp
  engine/core/mesh_builder.cpp
  engine/core/mesh_renderer.cpp
  engine/core/object.cpp
  engine/core/particle_effect.cpp
  engine/core/quaternion.cpp
  engine/core/random.cpp
  engine/core/render_settings.cpp
  engine/core/routine.cpp
  engine/core/skinned_mesh_renderer.cpp
  engine/core/time.cpp
  engine/core/transform.cpp
  engine/core/user_text.cpp
  engine/core/wiring.cpp)
lido_library(engine_core SOURCES ${ENGINE_CORE_SOURCES} DEPS Threads::Threads)

set(ENGINE_PHYSICS_SOURCES
  engine/nav/destination_setter.cpp
  engine/nav/nav_graph.cpp
  engine/nav/moving_obstacle.cpp
  engine/nav/nav_obstacle.cpp
  engine/nav/path_agent.cpp
  engine/physics/box_collider.cpp
  engine/physics/box_grid.cpp
  engine/physics/bullet_allocator.cpp
  engine/physics/capsule_collider.cpp
  engine/physics/collider.cpp
  engine/physics/layer_mask.cpp
  engine/physics/layer_table.cpp
  engine/physics/physics.cpp
  engine/physics/physics_world.cpp
  engine/physics/rigidbody.cpp
  engine/physics/shape_overlap.cpp
  engine/physics/sphere_collider.cpp)
lido_library(engine_physics SOURCES ${ENGINE_PHYSICS_SOURCES} DEPS engine_core bullet_physics recast_detour)

set(ENGINE_UI_SOURCES
  engine/camera/camera.cpp
  engine/camera/camera_brain.cpp
  engine/camera/virtual_camera.cpp
  engine/ui/button.cpp
  engine/ui/canvas.cpp
  engine/ui/event_system.cpp
  engine/ui/graphic.cpp
  engine/ui/image.cpp
  engine/ui/joystick.cpp
  engine/ui/parent_chain.cpp
  engine/ui/rect_transform.cpp
  engine/ui/selectable.cpp
  engine/ui/sprite_painter.cpp
  engine/ui/toggle.cpp)
lido_library(engine_ui SOURCES ${ENGINE_UI_SOURCES} DEPS engine_core)

set(ENGINE_PLATFORM_SOURCES
  engine/platform/analytics.cpp
  engine/platform/atomic_file.cpp
  engine/platform/audio_source.cpp
  engine/platform/data_folder.cpp
  engine/platform/data_folder_lock.cpp
  engine/platform/haptics.cpp
  engine/platform/input_mapper.cpp
  engine/platform/input_script.cpp
  engine/platform/install_folder.cpp
  engine/platform/key_value_store.cpp
  engine/platform/new_file.cpp
  engine/platform/prefs.cpp
  engine/platform/scoped_data_folder.cpp
  engine/platform/temporary_folder.cpp
  engine/platform/web_storage.cpp
  engine/serial/nrbf_reader.cpp
  engine/serial/nrbf_record.cpp
  engine/serial/nrbf_writer.cpp)
lido_library(engine_platform SOURCES ${ENGINE_PLATFORM_SOURCES} DEPS engine_core nlohmann_json::nlohmann_json)

# Everything of the engine that runs headless.
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE engine_core engine_physics engine_ui engine_platform)

if(LIDO_DESKTOP)
  # The OpenGL renderer and the SDL2 sound: desktop only.
  set(ENGINE_RENDER_SOURCES
    engine/render/face_lit_vertices.cpp
    engine/render/gpu_mesh.cpp
    engine/render/particle_simulation.cpp
    engine/render/renderer.cpp
    engine/render/scene_renderer.cpp
    engine/render/shader_program.cpp
    engine/render/ui_atlas.cpp
    engine/render/ui_batcher.cpp
    engine/render/ui_renderer.cpp)
  lido_library(engine_render SOURCES ${ENGINE_RENDER_SOURCES} DEPS engine gl_api)
  target_include_directories(engine_render SYSTEM PUBLIC ${STB_INCLUDE_DIR})

  set(ENGINE_AUDIO_SOURCES
    engine/audio/audio_mixer.cpp
    engine/audio/audio_system.cpp
    engine/audio/clip_library.cpp)
  lido_library(engine_audio SOURCES ${ENGINE_AUDIO_SOURCES} DEPS engine ${SDL2_LIBRARIES})
  target_include_directories(engine_audio SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
endif()
