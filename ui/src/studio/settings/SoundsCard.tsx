import { useState } from "preact/hooks";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { FileButton } from "../../components/FileButton";
import { PanelCard } from "../../components/PanelCard";
import { ToggleRow } from "../../components/ToggleRow";
import { errorText } from "../../lib/format";
import { readSoundSettings, type SoundSettings, writeSoundSettings } from "../../sound/settings";
import { readSoundFile } from "../../sound/soundFile";
import { useSoundPlayer } from "../../sound/useSoundPlayer";
import { Slider } from "./Slider";

export function SoundsCard() {
  const player = useSoundPlayer();
  const [sound, setSound] = useState(readSoundSettings);
  const [message, setMessage] = useState("");

  const change = (patch: Partial<SoundSettings>) =>
    setSound((current) => writeSoundSettings({ ...current, ...patch }));

  async function preview() {
    const played = await player.play(sound);
    setMessage(played ? "" : "No audio output is available in this environment.");
  }

  async function chooseSound(file: File) {
    try {
      change({ dataUrl: await readSoundFile(file) });
      setMessage("");
    } catch (error) {
      setMessage(errorText(error));
    }
  }

  return (
    <PanelCard icon="bolt" title="Sounds">
      <p class="tab-copy">
        Play a short chime when a task arrives or becomes due. You can use your own sound instead of
        the default two-tone chime.
      </p>
      <ToggleRow
        label="Enable sounds"
        checked={sound.enabled}
        onChange={(enabled) => change({ enabled })}
      >
        Sounds
      </ToggleRow>
      <Slider
        caption="Volume"
        label="Sound volume"
        unit="%"
        min={0}
        max={100}
        step={5}
        value={sound.volume * 100}
        onValue={(percent) => change({ volume: percent / 100 })}
      />
      <div class="row wrap">
        <Button icon="play" onClick={preview}>
          Preview
        </Button>
        <FileButton accept="audio/*" onFile={chooseSound}>
          Custom sound
        </FileButton>
        {sound.dataUrl && (
          <Button variant="ghost" onClick={() => change({ dataUrl: "" })}>
            Use default chime
          </Button>
        )}
      </div>
      <p class="hint">Saved on this PC only. Alerts cover new tasks and tasks that become due.</p>
      <ErrorLine>{message}</ErrorLine>
    </PanelCard>
  );
}
