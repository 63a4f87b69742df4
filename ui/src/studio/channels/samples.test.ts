import { expect, test } from "vitest";
import { sampleCommand } from "./samples";

const BODY = `'{"title":"New item","body":"...","priority":"high","dueInMinutes":15}'`;

test("a source without a token gets no token header", () => {
  expect(sampleCommand("curl", "http://h/a", "")).toBe(
    `curl -X POST "http://h/a" \\\n-H "Content-Type: application/json" \\\n-d ${BODY}`,
  );
  expect(sampleCommand("powershell", "http://h/a", "")).toBe(
    `Invoke-RestMethod -Method Post -Uri "http://h/a" -ContentType "application/json" -Body ${BODY}`,
  );
});

test.each([
  ['a"; calc; "', '"a`"; calc; `""'],
  ["$(calc)", '"`$(calc)"'],
  ["a”;“b„", '"a`”;`“b`„"'],
  ["ends in `", '"ends in ``"'],
  ["back\\slash", '"back\\slash"'],
  ["a\u0003calc\r", '"a\uFFFDcalc\uFFFD"'],
])("PowerShell gets %j as one string", (text, quoted) => {
  const command = sampleCommand("powershell", text, text);
  expect(command).toContain(`-Uri ${quoted} -ContentType`);
  expect(command).toContain(`-Headers @{ "x-orvi-token" = ${quoted} } -Body`);
});
