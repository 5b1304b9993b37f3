#pragma once
// The hooks of the stock stages, one group per stage family; StockStage.cpp puts them in the rows.

#include "stages/StockStage.h"

namespace stages {

// The first chapter: the picnic stages and the cable car.
void buildPicnic(PlayState& play);
void buildAltPicnic(PlayState& play);
void buildTeleferic(PlayState& play);
void telefericBeat(PlayState& play);
void balloonStart(PlayState& play);

// The second chapter: the mountain, the river and the studio.
void buildMountain(PlayState& play);
void buildRiver(PlayState& play);
void riverRide(PlayState& play);
void riverVictory(PlayState& play);
void buildStudio(PlayState& play);
void studioBeat(PlayState& play);

// The third chapter: the desert and the disco.
void buildDesert(PlayState& play);
void desertBeat(PlayState& play);
void buildDisco(PlayState& play);

// The fourth chapter: the ice cavern, the tape studio and the port.
void buildIceCavern(PlayState& play);
void buildFennimot(PlayState& play);
void buildShip(PlayState& play);
void shipLayer(PlayState& play, StageLayer layer);
void shipBeat(PlayState& play);

// The extra songs' stages.
void buildBbq(PlayState& play);
void bbqBeat(PlayState& play);
void buildYape(PlayState& play);
void yapeBeat(PlayState& play);

// The default stage.
void buildDefaultStage(PlayState& play);

// The haunted house and its lightning.
void buildSpooky(PlayState& play);
void spookyLayer(PlayState& play, StageLayer layer);
void spookyBeat(PlayState& play);
void lightningStrikeShit(PlayState& play);

// The city with its window lights and the train.
void buildPhilly(PlayState& play);
void phillyLayer(PlayState& play, StageLayer layer);
void phillyBeat(PlayState& play);
void phillyUpdate(PlayState& play, double elapsed);
void phillyEvent(PlayState& play, const StageEvent& event);
void trainStart(PlayState& play);
void updateTrainPos(PlayState& play);
void trainReset(PlayState& play);

// The limo with its dancers, the henchmen run and the passing car.
void buildLimo(PlayState& play);
void limoLayer(PlayState& play, StageLayer layer);
void limoWithCharacters(PlayState& play);
void limoBeat(PlayState& play);
void limoUpdate(PlayState& play, double elapsed);
void limoEvent(PlayState& play, const StageEvent& event);
void resetFastCar(PlayState& play);
void fastCarDrive(PlayState& play);
void resetLimoKill(PlayState& play);

// The mall and its evil twin.
void buildMall(PlayState& play);
void mallBeat(PlayState& play);
void mallCountdown(PlayState& play);
void mallUpdate(PlayState& play, double elapsed);
void mallEvent(PlayState& play, const StageEvent& event);
void buildMallEvil(PlayState& play);

// The pixel school and its evil twin.
void buildSchool(PlayState& play);
void schoolBeat(PlayState& play);
void buildSchoolEvil(PlayState& play);
void schoolEvilWithCharacters(PlayState& play);
void schoolEvilUpdate(PlayState& play, double elapsed);
void schoolEvilEvent(PlayState& play, const StageEvent& event);

} // namespace stages
