/*
 * Overwrites the sky of the current render settings once; an unset material is assigned too.
 */
#include "game/race/ChangeSkyBox.h"

#include "engine/render/render_settings.h"

void ChangeSkyBox::on_first_frame() { engine::RenderSettings::current().skybox = Skybox_Changer; }
