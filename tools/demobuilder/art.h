// The families of the demo's art. Each adds its drawing jobs to the list
// the builder runs; a job draws and writes one or a few pictures.
#pragma once
#include <vector>

#include "tools/demobuilder/gamefolder.h"

using Job = void (*)(GameFolder&);

void AddBackgroundJobs(std::vector<Job>& jobs);   // story backgrounds
void AddEventJobs(std::vector<Job>& jobs);        // event pictures (CG) with their gallery thumbnails
void AddCharacterJobs(std::vector<Job>& jobs);    // the three characters in every expression
void AddWindowJobs(std::vector<Job>& jobs);       // message window, name plate, prompts, window and log buttons
void AddTitleJobs(std::vector<Job>& jobs);        // title logo and buttons, brand logo pictures
void AddSaveLoadJobs(std::vector<Job>& jobs);     // save and load screens, yes/no prompts
void AddConfigJobs(std::vector<Job>& jobs);       // configuration screen
void AddGalleryJobs(std::vector<Job>& jobs);      // CG and scene galleries, music room
void AddExtraJobs(std::vector<Job>& jobs);        // ending list, status screen
void AddEffectJobs(std::vector<Job>& jobs);       // masks, mist overlay, animations
void AddListJobs(std::vector<Job>& jobs);         // gallery list files
