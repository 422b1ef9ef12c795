# Carries out meshreel's command file for one frame of the primer41 film.
# imedatoteke.gnuplot plots one snapshot twice: first into a LaTeX picture
# izpisograjeN.tex with the terminal set here, then, after switching to
# "jpeg size 640,480" itself, into the frame slikaN.jpg. Each conduit's
# section stands at y = 2 c (c = 1 .. 15 down the channel): its wall as
# width (x, m) against height (z, m); the water surface joins the conduits'
# water levels.
set terminal epslatex color size 12cm,9cm 8
set style data lines
set view 66, 28, 1, 1.15
# Widths grow from centimetres to metres over a run: x follows the data.
set xrange [0:*]
set yrange [0:32]
set zrange [0:2]
set ytics 4
set ztics 0.5
set ticslevel 0
set grid
unset key
unset colorbox
set pm3d depthorder
set palette defined (0 "#9fc5e8", 1 "#0b5394")
set title "primer41: 15 sections along the channel (y = 2 c), width x against height z\n(sections 2 m high; water surface in blue)"
load "imedatoteke.gnuplot"
