/*
 * Fills tagged markers in the world with random copies of scenery templates, sorted into
 * categories. awake() gathers the markers, then start() places each category and sets the cameras.
 * Every category has its own markers, templates, copies and parent group, reached through
 * accessors that take the category, so one placement path serves them all. Copies are recorded as
 * they are made, which lets a reload destroy them and place a fresh set on the same markers.
 * Parent groups are combined into static batches unless a coming regroup will do it.
 */
#include "scenery/ElementosAleatorios.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/BatchRegroup.h"

namespace velorun {

namespace {

using Category = ElementosAleatorios::Category;

constexpr std::array<Category, ElementosAleatorios::kCategoryCount> kAll = {
    Category::CasasCampo, Category::VallasPubli, Category::Coches,        Category::Personas,
    Category::Arboles,    Category::Bungalows,   Category::TiendasCampana};

// The order the component places them in when it starts.
constexpr std::array<Category, ElementosAleatorios::kCategoryCount> kStartOrder = {
    Category::CasasCampo, Category::Coches,    Category::VallasPubli,   Category::Personas,
    Category::Arboles,    Category::Bungalows, Category::TiendasCampana};

// ReloadAll's order.
constexpr std::array<Category, ElementosAleatorios::kCategoryCount> kReloadOrder = kAll;

// Looked up by indexOf(), so the names must stand in the order of the enum's values.
constexpr std::array<std::string_view, ElementosAleatorios::kCategoryCount> kNames = {
    "houses", "billboards", "cars", "people", "trees", "bungalows", "tents"};

std::size_t indexOf(Category c) {
    // The enum value is the index into every per-category table, and those lookups are unchecked,
    // so the values must run from 0 to kCategoryCount - 1.
    return static_cast<std::size_t>(c);
}

void paint(MeshRenderer* renderer, const std::shared_ptr<Material>& material) {
    // Copies without a renderer are passed over; only material slot 0 changes.
    if (renderer) renderer->setMaterial(0, material);
}

}  // namespace

std::string_view ElementosAleatorios::tagOf(Category category) {
    // Same order as the enum's values; a swapped pair would send one category's templates to
    // another's markers.
    constexpr std::array<std::string_view, kCategoryCount> tags = {
        kCasasCampoTag, kVallasPubliTag, kCochesTag,       kPersonasTag,
        kArbolesTag,    kBungalowTag,    kTiendaCampanaTag};
    return tags[indexOf(category)];
}

bool ElementosAleatorios::placedByChance(Category category) {
    // These categories leave some markers empty at random. The others try to fill every marker.
    return category == Category::Personas || category == Category::Arboles ||
           category == Category::TiendasCampana;
}

std::vector<GameObject*>& ElementosAleatorios::markers(Category c) {
    // Holds pointers to the member vectors, so the returned reference is the live list and callers
    // such as findMarkers() change it directly. The order has to match the enum here and in the
    // accessors below.
    std::array<std::vector<GameObject*>*, kCategoryCount> fields = {
        &posicionesCasasCampo,    &posicionesVallasPubli, &posicionesCoches,
        &posicionesPersonas,      &posicionesArboles,     &posicionesBungalows,
        &posicionesTiendasCampana};
    return *fields[indexOf(c)];
}

std::vector<GameObject*>& ElementosAleatorios::templates(Category c) {
    std::array<std::vector<GameObject*>*, kCategoryCount> fields = {
        &objetosCasasCampo, &objetosVallasPubli, &objetosCoches,        &objetosPersonas,
        &objetosArboles,    &objetosBungalows,   &objetosTiendasCampana};
    return *fields[indexOf(c)];
}

std::vector<GameObject*>& ElementosAleatorios::instanced(Category c) {
    std::array<std::vector<GameObject*>*, kCategoryCount> fields = {
        &instancedCasasCampo, &instancedVallasPubli, &instancedCoches,       &instancedPersonas,
        &instancedArboles,    &instancedBungalow,    &instancedTiendaCampana};
    return *fields[indexOf(c)];
}

Transform*& ElementosAleatorios::parent(Category c) {
    std::array<Transform**, kCategoryCount> fields = {
        &parentCasasCampo, &parentVallasPubli, &parentCoches,        &parentPersonas,
        &parentArboles,    &parentBungalows,   &parentTiendasCampana};
    return *fields[indexOf(c)];
}

void ElementosAleatorios::awake() {
    // All markers are found before start() places anything, since place() reads only the stored
    // lists.
    for (Category c : kAll) findMarkers(c);
}

void ElementosAleatorios::findMarkers(Category category) {
    std::vector<GameObject*>& out = markers(category);
    out.clear();
    world().findAllWithTag(tagOf(category), out);
    // Without a scope, every marker in the world with the tag counts; with one, only those under
    // it stay.
    if (!markerScope) return;
    std::erase_if(out, [this](GameObject* m) { return !m->transform().isChildOf(*markerScope); });
}

void ElementosAleatorios::start() {
    // The order decides which draws from random() each category gets, so changing it changes the
    // scenery a given seed produces.
    for (Category c : kStartOrder) place(c);
    LoadCameras();
}

void ElementosAleatorios::place(Category category) {
    const std::vector<GameObject*>& templ = templates(category);
    if (templ.empty()) {
        // Missing templates are reported only when markers are waiting for them; a scene that
        // doesn't use the category stays quiet.
        if (!markers(category).empty()) {
            Log::error("roadside scenery: no templates for {}; its markers stay empty",
                       kNames[indexOf(category)]);
        }
    } else {
        for (GameObject* marker : markers(category)) {
            // The list dates from awake(), and a marker may have been destroyed since then.
            if (marker && !marker->destroyed()) placeOne(category, *marker);
        }
    }
    // Billboards were combined after every placement.
    if (category != Category::VallasPubli) combine(category);
}

void ElementosAleatorios::placeOne(Category category, GameObject& marker) {
    Random& rng = random();
    const std::vector<GameObject*>& templ = templates(category);
    const int count = static_cast<int>(templ.size());
    int index = 0;
    std::shared_ptr<Material> material;
    if (placedByChance(category)) {
        // Both numbers are drawn before the chance test, so a marker left empty uses as many draws
        // as a filled one and later markers are not shifted.
        const int r = rng.range(0, kChanceDraws);
        index = rng.range(0, count);
        if (r > kChanceLimit) return;
    } else {
        index = rng.range(0, count);
        // Only houses and billboards have a list of paints. For the rest, or when the list is
        // empty, no paint is drawn and the copy keeps its template's materials.
        const auto* paints = category == Category::CasasCampo    ? &materialesCasasCampo
                             : category == Category::VallasPubli ? &materialesVallasPubli
                                                                 : nullptr;
        if (paints && !paints->empty()) {
            material =
                (*paints)[static_cast<std::size_t>(rng.range(0, static_cast<int>(paints->size())))];
        }
    }
    GameObject* original = templ[static_cast<std::size_t>(index)];
    // An empty template slot leaves this marker bare, though its draws have been used.
    if (!original) return;
    Transform* group = parent(category);
    // The copy takes the marker's position and rotation; with no parent set for the category it is
    // created without one.
    GameObject& copy =
        world().instantiate(*original, marker.transform().position(), marker.transform().rotation(),
                            group ? &group->gameObject() : nullptr);
    if (material && category == Category::CasasCampo) {
        // A house's paint goes on the renderers of its direct children, not on the root or deeper
        // levels; a billboard's goes on its own renderer.
        for (Transform* child : copy.transform().children()) {
            paint(child->gameObject().getComponent<MeshRenderer>(), material);
        }
    } else if (material) {
        paint(copy.getComponent<MeshRenderer>(), material);
    }
    // Only copies recorded here can be cleared by reload().
    instanced(category).push_back(&copy);
    // Billboards are combined after each copy, which is why place() leaves them out of its final
    // combine.
    if (category == Category::VallasPubli) combine(category);
}

void ElementosAleatorios::combine(Category category) {
    Transform* group = parent(category);
    // A regroup still to come merges the whole group once everything in it is built.
    if (group && !BatchRegroup::willFold(group->gameObject())) {
        StaticBatcher::combine(group->gameObject());
    }
}

void ElementosAleatorios::reload(Category category) {
    std::vector<GameObject*>& list = instanced(category);
    while (!list.empty()) {
        GameObject* last = list.back();
        // Taken off the list before it is destroyed, so the list is empty by the time place()
        // starts filling it again.
        list.pop_back();
        if (last) world().destroy(*last);
    }
    place(category);
}

// Places without clearing, so calling this or another Random placement again adds copies on top of
// those already standing. The Reload operations clear first.
void ElementosAleatorios::RandomCasas() {
    place(Category::CasasCampo);
}
void ElementosAleatorios::RandomVallasPubli() {
    place(Category::VallasPubli);
}
void ElementosAleatorios::RandomCoches() {
    place(Category::Coches);
}
void ElementosAleatorios::RandomPersonas() {
    place(Category::Personas);
}
void ElementosAleatorios::RandomArboles() {
    place(Category::Arboles);
}
void ElementosAleatorios::RandomBungalows() {
    place(Category::Bungalows);
}
void ElementosAleatorios::RandomTiendasCampana() {
    place(Category::TiendasCampana);
}
// Destroys the recorded houses, then draws new ones for the same markers, which are not searched
// for again.
void ElementosAleatorios::ReloadCasas() {
    reload(Category::CasasCampo);
}
void ElementosAleatorios::ReloadVallasPubli() {
    reload(Category::VallasPubli);
}
void ElementosAleatorios::ReloadCoches() {
    reload(Category::Coches);
}
void ElementosAleatorios::ReloadPersonas() {
    reload(Category::Personas);
}
void ElementosAleatorios::ReloadArboles() {
    reload(Category::Arboles);
}
void ElementosAleatorios::ReloadBungalows() {
    reload(Category::Bungalows);
}
void ElementosAleatorios::ReloadTiendasCampana() {
    reload(Category::TiendasCampana);
}

void ElementosAleatorios::ReloadAll() {
    // Follows kAll, where billboards come before cars, so the draws fall differently than in
    // start().
    for (Category c : kReloadOrder) reload(c);
}

void ElementosAleatorios::LoadCameras() {
    // The start camera is switched on last, so it ends up active even if it is also in this list.
    for (GameObject* camera : camarasEscena) {
        if (camera) camera->setActive(false);
    }
    if (startCamera) startCamera->setActive(true);
}

void ElementosAleatorios::RandomCamera() {
    // An empty list has no valid index to draw.
    if (camarasEscena.empty()) return;
    const auto pick =
        static_cast<std::size_t>(random().range(0, static_cast<int>(camarasEscena.size())));
    // Switches off every listed camera first, including the picked one, so that at most one in the
    // list is active afterwards.
    for (GameObject* camera : camarasEscena) {
        if (camera) camera->setActive(false);
    }
    if (camarasEscena[pick]) camarasEscena[pick]->setActive(true);
}

bool ElementosAleatorios::runOperation(std::string_view op) {
    using E = ElementosAleatorios;
    // Operations are found by these strings, so a renamed method needs its callers' strings kept
    // in step.
    return dispatch<E>(op, {{"RandomCasas", &E::RandomCasas},
                            {"RandomVallasPubli", &E::RandomVallasPubli},
                            {"RandomCoches", &E::RandomCoches},
                            {"RandomPersonas", &E::RandomPersonas},
                            {"RandomArboles", &E::RandomArboles},
                            {"RandomBungalows", &E::RandomBungalows},
                            {"RandomTiendasCampana", &E::RandomTiendasCampana},
                            {"ReloadCasas", &E::ReloadCasas},
                            {"ReloadVallasPubli", &E::ReloadVallasPubli},
                            {"ReloadCoches", &E::ReloadCoches},
                            {"ReloadPersonas", &E::ReloadPersonas},
                            {"ReloadArboles", &E::ReloadArboles},
                            {"ReloadBungalows", &E::ReloadBungalows},
                            {"ReloadTiendasCampana", &E::ReloadTiendasCampana},
                            {"ReloadAll", &E::ReloadAll},
                            {"LoadCameras", &E::LoadCameras},
                            {"RandomCamera", &E::RandomCamera}});
}

}  // namespace velorun
