#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class GameObject;
class Material;
class Transform;

// Dresses the roadside: every empty marker object tagged with a category gets a copy of a
// random template of that category (people, trees and tents only 9 times in 10), houses and
// billboards get a random paint, the copies of a category sit under its group object, and
// each group is combined for static batching. A category or all of them can be placed
// again, and the scene's cameras switched.
class ElementosAleatorios : public ComponentOf<ElementosAleatorios> {
  public:
    // The categories, in the order every group of fields lists them.
    enum class Category {
        CasasCampo,
        VallasPubli,
        Coches,
        Personas,
        Arboles,
        Bungalows,
        TiendasCampana
    };
    static constexpr int kCategoryCount = 7;

    static constexpr std::string_view kCasasCampoTag = "casasCampoTAG";
    static constexpr std::string_view kVallasPubliTag = "vallasPubliTAG";
    static constexpr std::string_view kCochesTag = "cochesTAG";
    static constexpr std::string_view kPersonasTag = "personasTAG";
    static constexpr std::string_view kArbolesTag = "arbolesTAG";
    static constexpr std::string_view kBungalowTag = "bungalowTAG";
    static constexpr std::string_view kTiendaCampanaTag = "tiendaCampanaTAG";

    // Chance categories draw r from 0..kChanceDraws-1 and place when r <= kChanceLimit.
    static constexpr int kChanceDraws = 10;
    static constexpr int kChanceLimit = 8;

    static std::string_view tagOf(Category category);
    // People, trees and tents: 9 in 10.
    static bool placedByChance(Category category);

    std::vector<GameObject*> posicionesCasasCampo;
    std::vector<GameObject*> posicionesVallasPubli;
    std::vector<GameObject*> posicionesCoches;
    std::vector<GameObject*> posicionesPersonas;
    std::vector<GameObject*> posicionesArboles;
    std::vector<GameObject*> posicionesBungalows;
    std::vector<GameObject*> posicionesTiendasCampana;

    std::vector<GameObject*> objetosCasasCampo;
    std::vector<GameObject*> objetosVallasPubli;
    std::vector<GameObject*> objetosCoches;
    std::vector<GameObject*> objetosPersonas;
    std::vector<GameObject*> objetosArboles;
    std::vector<GameObject*> objetosBungalows;
    std::vector<GameObject*> objetosTiendasCampana;

    std::vector<std::shared_ptr<Material>> materialesVallasPubli;
    std::vector<std::shared_ptr<Material>> materialesCasasCampo;

    std::vector<GameObject*> instancedCasasCampo;
    std::vector<GameObject*> instancedVallasPubli;
    std::vector<GameObject*> instancedCoches;
    std::vector<GameObject*> instancedPersonas;
    std::vector<GameObject*> instancedArboles;
    std::vector<GameObject*> instancedBungalow;
    std::vector<GameObject*> instancedTiendaCampana;

    Transform* parentCasasCampo = nullptr;
    Transform* parentVallasPubli = nullptr;
    Transform* parentCoches = nullptr;
    Transform* parentPersonas = nullptr;
    Transform* parentArboles = nullptr;
    Transform* parentBungalows = nullptr;
    Transform* parentTiendasCampana = nullptr;

    std::vector<GameObject*> camarasEscena;
    GameObject* startCamera = nullptr;

    // When set, only markers inside this tree count: a scene holding several dressed roads
    // keeps each road's markers to its own dresser. Null: every marker of the scene.
    Transform* markerScope = nullptr;

    void awake() override;
    void start() override;
    bool runOperation(std::string_view op) override;

    void RandomCasas();
    void RandomVallasPubli();
    void RandomCoches();
    void RandomPersonas();
    void RandomArboles();
    void RandomBungalows();
    void RandomTiendasCampana();
    void ReloadCasas();
    void ReloadVallasPubli();
    void ReloadCoches();
    void ReloadPersonas();
    void ReloadArboles();
    void ReloadBungalows();
    void ReloadTiendasCampana();
    void ReloadAll();
    void LoadCameras();
    void RandomCamera();

    // The fields of one category.
    std::vector<GameObject*>& markers(Category category);
    std::vector<GameObject*>& templates(Category category);
    std::vector<GameObject*>& instanced(Category category);
    Transform*& parent(Category category);

    // Fills the marker array of a category from the tagged objects of the scene.
    void findMarkers(Category category);
    void place(Category category);
    void reload(Category category);

  private:
    void placeOne(Category category, GameObject& marker);
    void combine(Category category);
};

}  // namespace velorun
