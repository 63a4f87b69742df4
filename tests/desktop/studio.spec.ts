import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { aTask, expect, test } from "./support/fixture.ts";

// What the studio needs of the real view, where a browser would have it for free.

const WRITE_SOUND =
  "import sys, wave; w = wave.open(sys.argv[1], 'w'); " +
  "w.setparams((1, 2, 8000, 0, 'NONE', '')); w.writeframes(bytes(4000)); w.close()";

test("a backup is exported to a file and imported again", async ({ orvi, desktop }) => {
  const backup = join(desktop.home, "backup.json");
  await orvi.open({ tasks: [aTask("Keep me")] });
  await orvi.openStudio("Settings");

  await orvi.click("button", "Export backup");
  await desktop.answerFileDialog("Save File", backup);
  await expect(async () => JSON.parse(await readFile(backup, "utf8"))).toPass();

  await orvi.invoke("delete_all_tasks");
  await orvi.click("button", "Import backup");
  await desktop.answerFileDialog("Select File", backup);
  await orvi.click("button", "Restore backup");
  await expect.poll(async () => (await orvi.stored()).tasks).toMatchObject([{ title: "Keep me" }]);
});

test("a custom sound outlasts a restart, and plays with no audio device", async ({
  orvi,
  desktop,
}) => {
  const sound = join(desktop.home, "quarter second.wav");
  await desktop.run("python3", "-c", WRITE_SOUND, sound);
  await orvi.open();
  await orvi.openStudio("Settings");
  await orvi.click("button", "Custom sound");
  await desktop.answerFileDialog("Select File", sound);
  await orvi.find("button", "Use default chime");

  await orvi.restart();
  await orvi.page.evaluate(() => {
    const { start } = AudioBufferSourceNode.prototype;
    AudioBufferSourceNode.prototype.start = function () {
      this.addEventListener("ended", () => {
        document.body.dataset.played = this.buffer?.duration.toFixed(2);
      });
      start.call(this);
    };
  });
  await orvi.openStudio("Settings");
  await orvi.click("button", "Preview");
  await orvi.find('body[data-played="0.25"]');
});
