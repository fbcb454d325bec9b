/*
 * Ties the three colour strings to their JSON fields through one table, built at first use and
 * then shared.
 */
#include "state/ColorCutSceneUltimate.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ColorCutSceneUltimate>& ColorCutSceneUltimate::Fields() {
    using R = ColorCutSceneUltimate;
    static const engine::FieldTable<R> t{DX_FIELD(R, backgroundColor), DX_FIELD(R, fogColor),
                                         DX_FIELD(R, cameraColor)};
    return t;
}
